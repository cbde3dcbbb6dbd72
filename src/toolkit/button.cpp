/*
 * Draws a full-width ImGui button and runs its tap callback once pressed.
 */
#include "toolkit/button.h"

namespace toolkit {

void Button::draw() {
  ImGui::PushID(this);
  const bool pressed = ImGui::Button(text_.c_str(), ImVec2(-FLT_MIN, 0));
  recordItemRect();
  ImGui::PopID();
  if (pressed) tap();
}

}  // namespace toolkit
