// A queue without capacity: put() returns only once a taker has the value.
// Any number of threads may put; take() is meant for one consumer. Thread-safe.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "scanner/scan_result.h"

class ResultsQueue {
 public:
  ResultsQueue() = default;
  ResultsQueue(const ResultsQueue&) = delete;
  ResultsQueue& operator=(const ResultsQueue&) = delete;

  // Blocks until the value has been taken.
  void put(ScanResult value);
  // Blocks until a value is put.
  ScanResult take();

 private:
  std::mutex mutex_;
  std::condition_variable slotFree_;
  std::condition_variable valueReady_;
  std::condition_variable valueTaken_;
  bool holding_ = false;
  ScanResult value_;
  std::uint64_t offered_ = 0;
  std::uint64_t taken_ = 0;
};
