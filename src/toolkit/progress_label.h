// A line of text with a thin progress bar to its right. UI thread only.
#pragma once

#include "toolkit/label.h"

namespace toolkit {

class ProgressLabel : public Label {
 public:
  using Label::Label;
  // 0 to 1; below 0 hides the bar.
  void setFraction(float fraction) { fraction_ = fraction; }
  float fraction() const { return fraction_; }
  void draw() override;

 private:
  float fraction_ = 0;
};

}  // namespace toolkit
