// A single-line text entry with a validator and a validity mark at its right end: a tick
// while the text is valid and not empty, an error mark while it is invalid and the entry
// is not being edited. The validator runs on every change of the text and on first draw.
// UI thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "toolkit/widget.h"

namespace toolkit {

class Entry : public Widget {
 public:
  // Nothing when the text is valid, else the error's message.
  using Validator = std::function<std::optional<std::string>(std::string_view)>;
  enum class Mark { None, Valid, Invalid };

  const std::string& text() const { return text_; }
  void setText(std::string text);
  void setValidator(Validator validator);
  // Runs when Enter is pressed in the entry.
  void setOnSubmit(std::function<void()> onSubmit) { onSubmit_ = std::move(onSubmit); }
  // Validates the current text now, bringing the mark up to date.
  std::optional<std::string> validate();

  Mark mark() const;
  bool editing() const { return editing_; }
  void draw() override;

 private:
  std::string text_;
  Validator validator_;
  std::function<void()> onSubmit_;
  std::optional<std::string> error_;
  bool validated_ = false;
  bool editing_ = false;
};

}  // namespace toolkit
