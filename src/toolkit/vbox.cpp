/*
 * Draws children top to bottom and records the area they covered.
 */
#include "toolkit/vbox.h"

namespace toolkit {

void VBox::draw() {
  const ImVec2 start = ImGui::GetCursorScreenPos();
  if (uniformRows_) {
    ImGuiListClipper clipper;
    // Every row is taken to be one text line with spacing tall; taller children would break which
    // rows are drawn.
    clipper.Begin(static_cast<int>(children_.size()), ImGui::GetTextLineHeightWithSpacing());
    while (clipper.Step()) {
      for (int i = clipper.DisplayStart; i < clipper.DisplayEnd; ++i) {
        children_[static_cast<std::size_t>(i)]->draw();
      }
    }
  } else {
    for (const auto& child : children_) child->draw();
  }
  // The rectangle spans the full available width, from where drawing began to where the cursor
  // ended.
  rect_ = {start, {start.x + ImGui::GetContentRegionAvail().x, ImGui::GetCursorScreenPos().y}};
}

}  // namespace toolkit
