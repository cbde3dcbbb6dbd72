// A line of text, left aligned, not wrapped. UI thread only.
#pragma once

#include <string>

#include "toolkit/widget.h"

namespace toolkit {

class Label : public Widget {
 public:
  explicit Label(std::string text) : text_(std::move(text)) {}
  const std::string& text() const { return text_; }
  void draw() override;

 private:
  std::string text_;
};

}  // namespace toolkit
