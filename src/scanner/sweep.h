// Sweeping a /24 segment: probes hosts 1 to 254, at most kMaxProbesAtOnce at a time, then
// puts the completion marker. Call it on a task of its own; it returns once the marker
// has been taken and every probe thread has ended.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "scanner/results_queue.h"
#include "scanner/thread.h"

inline constexpr int kMaxProbesAtOnce = 50;
inline constexpr int kFirstHost = 1;
inline constexpr int kLastHost = 254;
inline constexpr const char* kScanCompleteMsg = "Scan complete.";

void scanNetwork(const std::string& subnet, ResultsQueue& resultsChan);

// The same with the way probe threads are started (a starter that gives no thread makes
// the sweep probe that host on its own thread), telling `onProbeDone` how many probes have
// finished each time one does (on that probe's thread; it must be quick and thread-safe).
using ThreadStarter = std::function<std::optional<Thread>(std::function<void()>)>;
using ProbeProgress = std::function<void(int finished)>;
void scanNetwork(const std::string& subnet, ResultsQueue& resultsChan,
                 const ThreadStarter& startThread, const ProbeProgress& onProbeDone);
