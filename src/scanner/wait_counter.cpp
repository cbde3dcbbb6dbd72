#include "scanner/wait_counter.h"

void WaitCounter::add(int n) {
  std::lock_guard lock(mutex_);
  count_ += n;
}

void WaitCounter::done() {
  // Notify while still holding the lock: the waiter cannot return (and destroy us)
  // before this call has let go of every member.
  std::lock_guard lock(mutex_);
  if (--count_ == 0) zero_.notify_all();
}

void WaitCounter::wait() {
  std::unique_lock lock(mutex_);
  zero_.wait(lock, [this] { return count_ == 0; });
}
