/*
 * An Entry keeps its text, the last validation result and whether ImGui is editing it. validate
 * stores error_ and sets validated_, and is called by setText, setValidator and every edit, so
 * draw only validates lazily on a first draw with neither. draw lays out one row: the input field,
 * a square for the mark and, when there are choices, an arrow that opens a list of them. mark()
 * hides an error while the field is active, so half-typed text is not flagged.
 */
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
  // With no validator every text counts as valid.
  error_ = validator_ ? validator_(text_) : std::nullopt;
  validated_ = true;
  return error_;
}

Entry::Mark Entry::mark() const {
  // Valid but empty text shows no mark.
  if (!error_) return text_.empty() ? Mark::None : Mark::Valid;
  return editing_ ? Mark::None : Mark::Invalid;
}

void Entry::draw() {
  if (!validated_) validate();
  ImGui::PushID(this);
  const float markSize = ImGui::GetFrameHeight();
  const float spacing = ImGui::GetStyle().ItemInnerSpacing.x;
  const float choicesWidth = choices_.empty() ? 0 : markSize + spacing;
  // The field takes what the mark and arrow leave: with 300 available, a mark size of 20 and
  // spacing of 4, it gets 300 - 20 - 4 - 24 = 252 when there are choices.
  ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x - markSize - spacing - choicesWidth);
  // InputText edits text_ in place, so a copy is needed to tell whether this frame changed it.
  const std::string before = text_;
  const bool submitted = ImGui::InputText("##text", &text_, ImGuiInputTextFlags_EnterReturnsTrue);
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
  drawChoices();
  ImGui::PopID();
  if (submitted && onSubmit_) onSubmit_();
}

void Entry::drawChoices() {
  if (choices_.empty()) return;
  ImGui::SameLine(0, ImGui::GetStyle().ItemInnerSpacing.x);
  if (ImGui::ArrowButton("##choices", ImGuiDir_Down)) ImGui::OpenPopup("##choiceList");
  // Recorded every frame; the popup is placed with pivot {1, 0}, putting its top-right corner at
  // the button's bottom-right so the list opens below, right-aligned.
  choicesButton_ = {ImGui::GetItemRectMin(), ImGui::GetItemRectMax()};
  if (ImGui::IsItemHovered()) ImGui::SetTooltip("This machine's segments");
  ImGui::SetNextWindowPos({choicesButton_.max.x, choicesButton_.max.y}, ImGuiCond_Always, {1, 0});
  if (!ImGui::BeginPopup("##choiceList")) return;
  // Cleared only while the list is open, so the rects of the last open list remain afterwards.
  choiceRects_.clear();
  for (const auto& choice : choices_) {
    const bool chosen = ImGui::Selectable(choice.label.c_str());
    choiceRects_.push_back({ImGui::GetItemRectMin(), ImGui::GetItemRectMax()});
    // setText also validates the chosen text at once.
    if (chosen) setText(choice.text);
  }
  ImGui::EndPopup();
}

}  // namespace toolkit
