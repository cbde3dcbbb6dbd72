/*
 * Draws the label, then a bar on the same line whose filled part is the fraction clamped to 0 to
 * 1.
 */
#include "toolkit/progress_label.h"

#include <algorithm>

namespace toolkit {

void ProgressLabel::draw() {
  Label::draw();
  if (fraction_ < 0) return;
  // The rectangle is restored at the end, so lastRect covers the text alone and not the bar.
  const Rect text = rect_;
  ImGui::SameLine();
  // A 13-pixel line gives a 2.6-pixel bar; very small fonts still get 2 pixels.
  const float height = std::max(2.0f, ImGui::GetTextLineHeight() / 5);
  // Eight line heights wide, but never past the space left on the line.
  const float width = std::min(ImGui::GetTextLineHeight() * 8, ImGui::GetContentRegionAvail().x);
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const float top = at.y + (ImGui::GetTextLineHeight() - height) / 2;
  ImDrawList* draw = ImGui::GetWindowDrawList();
  draw->AddRectFilled({at.x, top}, {at.x + width, top + height}, IM_COL32(200, 205, 215, 255));
  draw->AddRectFilled({at.x, top}, {at.x + width * std::clamp(fraction_, 0.0f, 1.0f), top + height},
                      IM_COL32(40, 100, 210, 255));
  // Reserves the bar's space as an item, so the layout advances past it.
  ImGui::Dummy(ImVec2(width, ImGui::GetTextLineHeight()));
  rect_ = text;
}

}  // namespace toolkit
