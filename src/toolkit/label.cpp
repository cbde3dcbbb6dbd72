/*
 * Draws the text as one unformatted ImGui item and records its rectangle.
 */
#include "toolkit/label.h"

namespace toolkit {

void Label::draw() {
  ImGui::TextUnformatted(text_.c_str(), text_.c_str() + text_.size());
  recordItemRect();
}

}  // namespace toolkit
