// A modal information dialog: title, information icon, the message centred and wrapped
// at word boundaries, and an "OK" button (Enter and Escape press it too). While it is open
// nothing beneath it can be used. UI thread only.
#pragma once

#include <string>
#include <vector>

#include "toolkit/widget.h"

namespace toolkit {

struct InfoDialog {
  std::string title;
  std::string message;
};

// Breaks `text` into lines no wider than `width` at spaces, keeping its own line feeds.
std::vector<std::string> wrapText(const std::string& text, float width);

// Draws `dialog` as an open modal popup; returns false once it has been closed.
// `okRect` receives where its button was drawn.
bool drawInfoDialog(const InfoDialog& dialog, bool justOpened, Rect& okRect);

}  // namespace toolkit
