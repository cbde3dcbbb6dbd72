/*
 * Draws the content inside a bordered child window and reads back its scroll position for the
 * accessors.
 */
#include "toolkit/scroll_area.h"

namespace toolkit {

void ScrollArea::draw() {
  ImGui::PushID(this);
  ImGui::BeginChild("##scroll", ImVec2(0, 0), true);
  content_->draw();
  if (scrollToBottom_) {
    // Run after the content is drawn, so the bottom reached is the content's height in this frame.
    ImGui::SetScrollHereY(1.0f);
    scrollToBottom_ = false;
  }
  scrollY_ = ImGui::GetScrollY();
  scrollMaxY_ = ImGui::GetScrollMaxY();
  ImGui::EndChild();
  recordItemRect();
  ImGui::PopID();
}

}  // namespace toolkit
