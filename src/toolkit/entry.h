// A single-line text entry with a validator and a validity mark at its right end: a tick
// while the text is valid and not empty, an error mark while it is invalid and the entry
// is not being edited. The validator runs on every change of the text and on first draw.
// UI thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
  // Texts offered in a drop-down beside the entry; choosing one sets the entry's text.
  struct Choice {
    std::string label;
    std::string text;
  };
  void setChoices(std::vector<Choice> choices) { choices_ = std::move(choices); }
  const std::vector<Choice>& choices() const { return choices_; }
  const Rect& choicesButtonRect() const { return choicesButton_; }
  // Where each choice was drawn while the drop-down was last open.
  const std::vector<Rect>& choiceRects() const { return choiceRects_; }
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
  void drawChoices();

  std::vector<Choice> choices_;
  Rect choicesButton_;
  std::vector<Rect> choiceRects_;
  std::optional<std::string> error_;
  bool validated_ = false;
  bool editing_ = false;
};

}  // namespace toolkit
