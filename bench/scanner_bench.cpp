// Measures the scanner against its goals inside the lab namespace and prints a table.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "lab/fake_peer.h"
#include "scanner/scanner.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

double seconds(Clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// User plus system CPU time of the whole process, all threads included, in seconds. The
// microsecond parts are summed before dividing, so 0.6 s and 0.7 s give 1.3 s.
double cpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

struct SweepFigures {
  double wall, cpu;
};

// Runs one full sweep on its own thread and returns the wall time and process CPU time from the
// start until the sweep's completion message is taken.
SweepFigures timeSweep(const std::string& subnet) {
  ResultsQueue queue;
  const double cpu0 = cpuSeconds();
  const auto start = Clock::now();
  std::thread sweeper([&] { scanNetwork(subnet, queue); });
  // Device results have an empty Msg and are skipped; the first result with a message ends the
  // wait.
  while (!queue.take().Msg.size()) {
  }
  sweeper.join();
  return {seconds(Clock::now() - start), cpuSeconds() - cpu0};
}

// From the moment a device sends its answer to the moment its result is taken.
double answerToResult(const std::string& ip, lab::AfterAnswer after) {
  Clock::time_point sent;
  lab::FakePeer device(ip, [&sent, after](lab::PeerConnection& conn) {
    conn.readRequest();
    // Stamped before sending, so the measured span includes the send itself.
    sent = Clock::now();
    conn.send("HTTP/1.0 200 OK\r\n\r\n<title>Veltrano Basic</title>\r\n");
    if (after == lab::AfterAnswer::KeepOpen)
      conn.waitClosed();
    else
      conn.close();
  });
  ResultsQueue queue;
  const std::string subnet = ip.substr(0, ip.rfind('.'));
  const int host = std::stoi(ip.substr(ip.rfind('.') + 1));
  std::thread probe([&] { probeHost(subnet, host, queue); });
  // Only this host is probed, so one result is expected. It is timed as soon as it is taken,
  // before the probe thread is joined.
  queue.take();
  const auto taken = Clock::now();
  probe.join();
  return seconds(taken - sent);
}

// Peak resident memory of a veltrano-scan run, in MiB.
double peakMemoryOfScan(const std::string& subnet) {
  std::string program = VELTRANO_SCAN_PATH;
  std::string arg = subnet;
  char* argv[] = {program.data(), arg.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ) != 0) return -1;
  posix_spawn_file_actions_destroy(&actions);
  int status;
  rusage usage{};
  // wait4 fills in the child's resource usage. On Linux ru_maxrss is in KiB, so 20480 gives 20.0
  // MiB.
  wait4(pid, &status, 0, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// One table row with the same column widths as the header in main; a missed goal prints NO.
void row(const char* what, const std::string& measured, const char* goal, bool met) {
  std::printf("| %-54s | %-24s | %-16s | %-4s |\n", what, measured.c_str(), goal,
              met ? "yes" : "NO");
}

std::string fmt(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

int main() {
  if (!lab::insideLab()) {
    std::fprintf(stderr, "run inside the lab: scripts/bench.sh\n");
    return 1;
  }
  std::printf("| %-54s | %-24s | %-16s | %-4s |\n", "measure", "measured", "goal", "met");
  std::printf("|%s|%s|%s|%s|\n", std::string(56, '-').c_str(), std::string(26, '-').c_str(),
              std::string(18, '-').c_str(), std::string(6, '-').c_str());

  const auto dead = timeSweep("10.213.90");
  // The row label derives this as 6 × 800 ms, and 800 ms is also kConnectLimit.
  const double floor = 4.8;
  char deadText[64];
  std::snprintf(deadText, sizeof deadText, "%.3f s = %.3f x floor", dead.wall, dead.wall / floor);
  row("dead /24 sweep, wall time (floor 6 x 800 ms = 4.8 s)", deadText, "<= 1.02 x floor",
      dead.wall <= 1.02 * floor);
  row("CPU time of one dead /24 sweep", fmt("%.1f ms", dead.cpu * 1000), "< 100 ms",
      dead.cpu < 0.1);

  const auto refused = timeSweep("127.90.0");
  row("/24 where every host refuses, wall time", fmt("%.1f ms", refused.wall * 1000), "< 50 ms",
      refused.wall < 0.05);

  std::vector<double> closing, open;
  // Each run gets its own address, with closing runs in 127.91.0.x and open runs in 127.91.1.x,
  // the two kinds alternating.
  for (int i = 1; i <= 20; ++i) {
    closing.push_back(answerToResult("127.91.0." + std::to_string(i), lab::AfterAnswer::Close));
    open.push_back(answerToResult("127.91.1." + std::to_string(i), lab::AfterAnswer::KeepOpen));
  }
  std::sort(closing.begin(), closing.end());
  std::sort(open.begin(), open.end());
  // Of 20 sorted values, index 10 is the upper of the two middle ones; the goal is judged on the
  // maximum.
  row("answer to result, device closes (median / max of 20)",
      fmt("%.2f", closing[10] * 1000) + " / " + fmt("%.2f ms", closing.back() * 1000), "< 5 ms",
      closing.back() < 0.005);
  row("answer to result, device keeps open (median / max)",
      fmt("%.2f", open[10] * 1000) + " / " + fmt("%.2f ms", open.back() * 1000), "< 5 ms",
      open.back() < 0.005);

  std::vector<std::string> pourers;
  for (int host = 1; host <= 50; ++host) pourers.push_back("127.92.0." + std::to_string(host));
  double peak;
  {
    // The fake peers exist for the whole scan, which runs to exit inside peakMemoryOfScan, and go
    // away at the block's end.
    lab::FakePeer pour(pourers, lab::pour(120, 65000));
    peak = peakMemoryOfScan("127.92.0");
  }
  row("peak RSS of veltrano-scan, 50 peers x 120 x 65,000 B", fmt("%.1f MiB", peak), "< 24 MiB",
      peak < 24);
  return 0;
}
