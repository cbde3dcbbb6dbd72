// first_frame PROGRAM TITLE X Y: starts PROGRAM and prints the milliseconds until its
// window titled TITLE shows a non-black pixel at (X, Y), i.e. its first frame is on screen.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

extern char** environ;

namespace {

// Depth-first search below `root` for the first window named exactly `title`. Each child's name is
// checked before its subtree, and 0 means not found.
Window findNamed(Display* display, Window root, const char* title) {
  Window parent, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, root, &root, &parent, &children, &count)) return 0;
  Window found = 0;
  for (unsigned i = 0; i < count && !found; ++i) {
    char* name = nullptr;
    if (XFetchName(display, children[i], &name) && name) {
      if (std::strcmp(name, title) == 0) found = children[i];
      XFree(name);
    }
    if (!found) found = findNamed(display, children[i], title);
  }
  if (children) XFree(children);
  return found;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: first_frame PROGRAM TITLE X Y\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 1;
  // Ignores all X errors, so a window that vanishes between the search and the read makes
  // XGetImage fail rather than end the program.
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  const int x = std::atoi(argv[3]), y = std::atoi(argv[4]);
  const auto start = std::chrono::steady_clock::now();
  char* child[] = {argv[1], nullptr};
  pid_t pid;
  // The clock starts before the spawn, so start-up time is counted.
  if (posix_spawn(&pid, argv[1], nullptr, nullptr, child, environ) != 0) return 1;
  long ms = -1;
  Window window = 0;
  while (std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
    // The tree is searched only until the window is found.
    if (!window) window = findNamed(display, DefaultRootWindow(display), argv[2]);
    if (window) {
      if (XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap)) {
        const unsigned long pixel = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        // Only the low 24 bits are tested, and any of them being set counts as drawn.
        if ((pixel & 0xFFFFFF) != 0) {
          ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now() - start)
                   .count();
          break;
        }
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // The child is stopped whether or not a frame was seen, and reaped before the result is printed.
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  std::printf("%ld\n", ms);
  // Exit status is 1, with -1 printed, when nothing was drawn within 10 s.
  return ms < 0;
}
