// A border arrangement with a top and a centre: the top takes the height it needs, the
// centre all that is left. UI thread only.
#pragma once

#include "toolkit/widget.h"

namespace toolkit {

class Border : public Widget {
 public:
  Border(WidgetPtr top, WidgetPtr centre) : top_(std::move(top)), centre_(std::move(centre)) {}
  void draw() override {
    if (top_) top_->draw();
    if (centre_) centre_->draw();
  }

 private:
  WidgetPtr top_;
  WidgetPtr centre_;
};

}  // namespace toolkit
