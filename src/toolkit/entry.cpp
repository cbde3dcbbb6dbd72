#include "toolkit/entry.h"

#include <imgui_stdlib.h>

namespace toolkit {

void Entry::setText(std::string text) {
  text_ = std::move(text);
  validate();
}

void Entry::setValidator(Validator validator) {
  validator_ = std::move(validator);
  validate();
}

std::optional<std::string> Entry::validate() {
  error_ = validator_ ? validator_(text_) : std::nullopt;
  validated_ = true;
  return error_;
}

Entry::Mark Entry::mark() const {
  if (!error_) return text_.empty() ? Mark::None : Mark::Valid;
  return editing_ ? Mark::None : Mark::Invalid;
}

void Entry::draw() {
  if (!validated_) validate();
  ImGui::PushID(this);
  const float markSize = ImGui::GetFrameHeight();
  const float spacing = ImGui::GetStyle().ItemInnerSpacing.x;
  ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x - markSize - spacing);
  const std::string before = text_;
  const bool submitted =
      ImGui::InputText("##text", &text_, ImGuiInputTextFlags_EnterReturnsTrue);
  editing_ = ImGui::IsItemActive();
  recordItemRect();
  if (text_ != before) validate();

  ImGui::SameLine(0, spacing);
  const ImVec2 at = ImGui::GetCursorScreenPos();
  ImGui::Dummy(ImVec2(markSize, markSize));
  ImDrawList* draw = ImGui::GetWindowDrawList();
  const float s = markSize;
  const float thickness = s / 8;
  switch (mark()) {
    case Mark::Valid:
      draw->AddLine({at.x + s * 0.22f, at.y + s * 0.52f}, {at.x + s * 0.42f, at.y + s * 0.72f},
                    IM_COL32(40, 160, 70, 255), thickness);
      draw->AddLine({at.x + s * 0.42f, at.y + s * 0.72f}, {at.x + s * 0.80f, at.y + s * 0.28f},
                    IM_COL32(40, 160, 70, 255), thickness);
      break;
    case Mark::Invalid:
      draw->AddCircleFilled({at.x + s / 2, at.y + s / 2}, s * 0.40f, IM_COL32(200, 50, 50, 255));
      draw->AddLine({at.x + s * 0.34f, at.y + s * 0.34f}, {at.x + s * 0.66f, at.y + s * 0.66f},
                    IM_COL32_WHITE, thickness);
      draw->AddLine({at.x + s * 0.66f, at.y + s * 0.34f}, {at.x + s * 0.34f, at.y + s * 0.66f},
                    IM_COL32_WHITE, thickness);
      break;
    case Mark::None:
      break;
  }
  ImGui::PopID();
  if (submitted && onSubmit_) onSubmit_();
}

}  // namespace toolkit
