/*
 * A single slot under one mutex. Each put fills it, numbers it with a ticket and waits until
 * taken_ reaches that ticket, while take empties the slot and wakes the waiters.
 */
#include "scanner/results_queue.h"

#include <utility>

void ResultsQueue::put(ScanResult value) {
  std::unique_lock lock(mutex_);
  slotFree_.wait(lock, [this] { return !holding_; });
  value_ = std::move(value);
  holding_ = true;
  const std::uint64_t ticket = ++offered_;
  valueReady_.notify_one();
  valueTaken_.wait(lock, [this, ticket] { return taken_ >= ticket; });
}

ScanResult ResultsQueue::take() {
  std::unique_lock lock(mutex_);
  valueReady_.wait(lock, [this] { return holding_; });
  ScanResult value = std::move(value_);
  holding_ = false;
  ++taken_;
  valueTaken_.notify_all();
  slotFree_.notify_one();
  return value;
}
