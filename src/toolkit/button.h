// A push button the full width of its parent. UI thread only.
#pragma once

#include <functional>
#include <string>

#include "toolkit/widget.h"

namespace toolkit {

class Button : public Widget {
 public:
  Button(std::string text, std::function<void()> onTapped)
      : text_(std::move(text)), onTapped_(std::move(onTapped)) {}
  const std::string& text() const { return text_; }
  void tap() {
    if (onTapped_) onTapped_();
  }
  void draw() override;

 private:
  std::string text_;
  std::function<void()> onTapped_;
};

}  // namespace toolkit
