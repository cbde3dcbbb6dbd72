/*
 * Starts xdg-open on a URL's text with posix_spawnp, which searches PATH and takes the URL as a
 * single argument, logs a failed start, and reaps the child on a detached thread so no zombie is
 * left.
 */
#include "toolkit/link_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "scanner/thread.h"

extern char** environ;

namespace toolkit {

void openUrl(const Url& url) {
  std::string program = "xdg-open";
  std::string argument = url.text;
  // The strings must outlive the spawn call, since argv points into their buffers.
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid;
  // Shares our standard input, output and error; our sockets are close-on-exec.
  const int error = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (error != 0) {
    std::fprintf(stderr, "Failed to open url: %s\n", std::strerror(error));
    return;
  }
  auto reaper = Thread::start([pid] {
    // Retries only when interrupted; any other error, or the child's exit, ends the thread.
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
  });
  if (reaper) reaper->detach();
}

}  // namespace toolkit
