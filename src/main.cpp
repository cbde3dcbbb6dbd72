// Veltrano Finder: one window that finds the maker's devices on a /24 segment.
#include <cstdio>
#include <cstdlib>

#include "toolkit/app.h"
#include "toolkit/link_opener.h"
#include "window/main_window.h"

int main() {
  int status = 0;
  {
    toolkit::App a;
    MainWindowParts parts = buildMainWindow(a.queue(), toolkit::openUrl);
    if (!a.showAndRun(*parts.w)) {
      std::fputs("Veltrano Finder: cannot open a window (is there a display?)\n", stderr);
      status = 1;
    }
  }
  // Sweeps and the result consumer may still be running and waiting on the results
  // queue: end here without running static destructors beneath them.
  std::fflush(stdout);
  std::fflush(stderr);
  std::quick_exit(status);
}
