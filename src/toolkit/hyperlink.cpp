/*
 * A link is drawn as a Selectable exactly the size of its text, with transparent hover and active
 * backgrounds, so only the link colour, hand cursor and underline show. Activating it calls the
 * opener with the URL; an optional context menu opens as a popup from a right click or the Menu
 * key.
 */
#include "toolkit/hyperlink.h"

namespace toolkit {

void Hyperlink::activate() {
  if (url_ && opener_) opener_(*url_);
}

void Hyperlink::draw() {
  ImGui::PushID(this);
  ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(40, 100, 210, 255));
  ImGui::PushStyleColor(ImGuiCol_HeaderHovered, IM_COL32(0, 0, 0, 0));
  ImGui::PushStyleColor(ImGuiCol_HeaderActive, IM_COL32(0, 0, 0, 0));
  const ImVec2 size = ImGui::CalcTextSize(text_.c_str(), text_.c_str() + text_.size());
  const bool activated = ImGui::Selectable(text_.c_str(), false, 0, size);
  recordItemRect();
  if (ImGui::IsItemHovered()) {
    ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
    ImGui::GetWindowDrawList()->AddLine({rect_.min.x, rect_.max.y}, rect_.max,
                                        IM_COL32(40, 100, 210, 255));
  }
  // Pops the three colours pushed above; the counts must match.
  ImGui::PopStyleColor(3);
  if (!contextMenu_.empty()) {
    if (ImGui::IsItemClicked(ImGuiMouseButton_Right) ||
        (ImGui::IsItemFocused() && ImGui::IsKeyPressed(kMenuKeyIndex, false))) {
      ImGui::OpenPopup("##context");
    }
    if (ImGui::BeginPopup("##context")) {
      contextItemRects_.clear();
      // The action is copied and run after the loop and EndPopup, so it may change contextMenu_
      // without invalidating the loop's iteration.
      std::function<void()> chosen;
      for (const auto& item : contextMenu_) {
        if (item.isSeparator()) {
          ImGui::Separator();
          // A separator gets an empty rect so that indices stay aligned with contextMenu_.
          contextItemRects_.push_back({});
        } else {
          if (ImGui::MenuItem(item.label.c_str())) chosen = item.action;
          contextItemRects_.push_back({ImGui::GetItemRectMin(), ImGui::GetItemRectMax()});
        }
      }
      ImGui::EndPopup();
      if (chosen) chosen();
    }
  }
  ImGui::PopID();
  if (activated) activate();
}

}  // namespace toolkit
