/*
 * Slots are counted under one mutex, and each release wakes one waiter, which then takes the freed
 * slot.
 */
#include "scanner/limiter.h"

void Limiter::acquire() {
  std::unique_lock lock(mutex_);
  freed_.wait(lock, [this] { return free_ > 0; });
  --free_;
}

void Limiter::release() {
  std::lock_guard lock(mutex_);
  ++free_;
  freed_.notify_one();
}
