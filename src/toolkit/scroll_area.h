// A scroll area that scrolls vertically only and fills the space left to it.
// UI thread only.
#pragma once

#include "toolkit/widget.h"

namespace toolkit {

class ScrollArea : public Widget {
 public:
  explicit ScrollArea(WidgetPtr content) : content_(std::move(content)) {}
  // Scrolls to the bottom of the content as laid out in the next frame.
  void scrollToBottom() { scrollToBottom_ = true; }
  float scrollY() const { return scrollY_; }
  float scrollMaxY() const { return scrollMaxY_; }
  void draw() override;

 private:
  WidgetPtr content_;
  bool scrollToBottom_ = false;
  float scrollY_ = 0;
  float scrollMaxY_ = 0;
};

}  // namespace toolkit
