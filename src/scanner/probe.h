// Probing one host of a segment for a device. Runs on a task of its own; blocks while a
// found device waits to be taken from the results queue.
#pragma once

#include <chrono>
#include <string>

#include "scanner/results_queue.h"

inline constexpr unsigned short kDevicePort = 80;
inline constexpr std::chrono::nanoseconds kConnectLimit{800'000'000};
inline constexpr std::chrono::nanoseconds kExchangeLimit{1'000'000'000};
inline constexpr int kMaxLines = 100;

// The model label of the device at `ip` (dotted decimal), or empty when the host is
// absent, refuses, stays silent or answers with something else.
std::string identifyDevice(const std::string& ip);

// Probes host `lastOctet` of `subnet` and, for a device, puts its result on `resultsChan`,
// returning once it has been taken.
void probeHost(const std::string& subnet, int lastOctet, ResultsQueue& resultsChan);
