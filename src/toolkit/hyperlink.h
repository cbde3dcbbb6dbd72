// A link row: link-coloured text, underlined under the mouse, activated by a click or by
// Space while it has keyboard focus, which opens its URL. UI thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "toolkit/url.h"
#include "toolkit/widget.h"

namespace toolkit {

class Hyperlink : public Widget {
 public:
  using Opener = std::function<void(const Url&)>;

  // Without a URL the link does nothing when activated.
  Hyperlink(std::string text, std::optional<Url> url, Opener opener)
      : text_(std::move(text)), url_(std::move(url)), opener_(std::move(opener)) {}
  const std::string& text() const { return text_; }
  const std::optional<Url>& url() const { return url_; }
  void activate();
  void draw() override;

 private:
  std::string text_;
  std::optional<Url> url_;
  Opener opener_;
};

}  // namespace toolkit
