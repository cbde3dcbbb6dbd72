// The command-line sweep as a script would use it, inside the lab.
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lab/fake_peer.h"

extern char** environ;

namespace {

// status stays -1 when the pipes or the spawn fail, so every test expecting an exit code then
// fails.
struct ScanRun {
  int status = -1;
  std::string out, err;
};

// Runs the scanner with the given arguments, collecting standard output and error separately until
// both close, then its exit status.
ScanRun runScan(std::vector<std::string> args) {
  ScanRun run;
  int out[2], err[2];
  // Close-on-exec keeps the pipe ends out of the child; adddup2 gives it only descriptors 1 and 2,
  // which lose that flag.
  if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  std::string program = VELTRANO_SCAN_PATH;
  std::vector<char*> argv{program.data()};
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid;
  const int spawned = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  ::close(err[1]);
  if (spawned == 0) {
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* sinks[2] = {&run.out, &run.err};
    int open = 2;
    // Stops once both pipes reach end of file, or when 20 seconds pass with no output at all.
    while (open > 0 && ::poll(fds, 2, 20000) > 0) {
      for (int i = 0; i < 2; ++i) {
        // POLLHUP is checked too, since a closed pipe may report only a hang-up, and the read
        // below then returns 0.
        if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
        char buffer[4096];
        const ssize_t got = ::read(fds[i].fd, buffer, sizeof buffer);
        if (got > 0) {
          sinks[i]->append(buffer, static_cast<std::size_t>(got));
        } else {
          // A negative descriptor makes poll skip this entry from then on.
          fds[i].fd = -1;
          --open;
        }
      }
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A run killed by signal 9 reports 137, like a shell would.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  ::close(out[0]);
  ::close(err[0]);
  return run;
}

TEST(VeltranoScanLab, PrintsEachDeviceThenTheMarker) {
  // A fake peer at this address sends this answer, so the run must print exactly one device row
  // before the closing line.
  lab::FakePeer device("127.70.0.5", lab::answer("HTTP/1.0 200 OK\r\n\r\nVeltrano Basic"));
  const ScanRun run = runScan({"127.70.0"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "[+] 127.70.0.5 - Veltrano Basic\nScan complete.\n");
  EXPECT_NE(run.err.find("127.70.0"), std::string::npos) << run.err;
}

TEST(VeltranoScanLab, SweepsThisMachinesSegmentByDefault) {
  const ScanRun run = runScan({});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "Scan complete.\n");
  // Run without a prefix, the scanner must name the prefix it chose on standard error.
  EXPECT_NE(run.err.find("10.213.7"), std::string::npos) << run.err;
}

TEST(VeltranoScanLab, RefusesAMalformedPrefix) {
  // Each malformed prefix must exit with 2, print nothing to standard output and print only the
  // usage hint to standard error.
  for (const char* bad : {"192.168.1.5", "256.1.1", "", " 10.0.0"}) {
    const ScanRun run = runScan({bad});
    EXPECT_EQ(run.status, 2) << bad;
    EXPECT_EQ(run.out, "") << bad;
    EXPECT_EQ(run.err, "Invalid format. Use 3 octets (e.g., 192.168.1)\n") << bad;
  }
}

TEST(VeltranoScanLab, ExplainsItselfOnHelp) {
  const ScanRun run = runScan({"--help"});
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("Usage: veltrano-scan [PREFIX]"), std::string::npos);
  // Two positional arguments are refused with the same exit code as a malformed prefix.
  EXPECT_EQ(runScan({"a", "b"}).status, 2);
}

}  // namespace
