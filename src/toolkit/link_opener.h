// Opens a URL in the desktop's browser through xdg-open, without a shell and without
// waiting; the child is reaped in the background. Any thread.
#pragma once

#include "toolkit/url.h"

namespace toolkit {

// Logs "Failed to open url: <error>" on standard error when xdg-open cannot be started.
void openUrl(const Url& url);

}  // namespace toolkit
