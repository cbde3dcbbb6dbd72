#include "scanner/sweep.h"

#include <atomic>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "scanner/limiter.h"
#include "scanner/probe.h"
#include "scanner/thread.h"
#include "scanner/wait_counter.h"

namespace {

// Threads of probes that have finished, joined by the launcher as it goes so that no
// more than about kMaxProbesAtOnce threads (and stacks) exist at once.
class FinishedProbes {
 public:
  void add(int host) {
    std::lock_guard lock(mutex_);
    hosts_.push_back(host);
  }
  std::vector<int> takeAll() {
    std::lock_guard lock(mutex_);
    return std::exchange(hosts_, {});
  }

 private:
  std::mutex mutex_;
  std::vector<int> hosts_;
};

}  // namespace

void scanNetwork(const std::string& subnet, ResultsQueue& resultsChan) {
  scanNetwork(subnet, resultsChan, &Thread::start, nullptr);
}

void scanNetwork(const std::string& subnet, ResultsQueue& resultsChan,
                 const ThreadStarter& startThread, const ProbeProgress& onProbeDone) {
  Limiter sem(kMaxProbesAtOnce);
  WaitCounter wg;
  FinishedProbes finished;
  std::atomic<int> probesDone{0};
  std::vector<std::optional<Thread>> probes(kLastHost + 1);
  auto probeThread = [&probes](int host) -> std::optional<Thread>& {
    return probes[static_cast<std::size_t>(host)];
  };

  for (int i = kFirstHost; i <= kLastHost; ++i) {
    wg.add(1);
    sem.acquire();
    for (int host : finished.takeAll()) probeThread(host).reset();
    auto task = [&subnet, &resultsChan, &sem, &wg, &finished, &probesDone, &onProbeDone, i] {
      // Whatever becomes of the probe, its slot and its count are given back.
      try {
        probeHost(subnet, i, resultsChan);
      } catch (...) {
      }
      sem.release();
      const int done = ++probesDone;
      if (onProbeDone) onProbeDone(done);
      finished.add(i);
      wg.done();
    };
    probeThread(i) = startThread(task);
    // No thread to be had: probe this host here rather than skip it.
    if (!probeThread(i)) task();
  }
  wg.wait();
  probes.clear();

  resultsChan.put(ScanResult{{}, {}, kScanCompleteMsg});
}
