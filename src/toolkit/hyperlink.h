// A link row: link-coloured text, underlined under the mouse, activated by a click or by
// Space while it has keyboard focus, which opens its URL. UI thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/menu.h"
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
  // Offered on a right click, or the Menu key while the link has keyboard focus.
  void setContextMenu(std::vector<MenuItem> items) { contextMenu_ = std::move(items); }
  const std::vector<MenuItem>& contextMenu() const { return contextMenu_; }
  // Where each item was drawn while the menu was last open.
  const std::vector<Rect>& contextItemRects() const { return contextItemRects_; }
  void draw() override;

 private:
  std::string text_;
  std::optional<Url> url_;
  Opener opener_;
  std::vector<MenuItem> contextMenu_;
  std::vector<Rect> contextItemRects_;
};

// The key index the GLFW back end gives the Menu key (GLFW_KEY_MENU).
inline constexpr int kMenuKeyIndex = 348;

}  // namespace toolkit
