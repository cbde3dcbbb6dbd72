// A count of unfinished work that can be waited on until it reaches zero. Thread-safe.
#pragma once

#include <condition_variable>
#include <mutex>

class WaitCounter {
 public:
  WaitCounter() = default;
  WaitCounter(const WaitCounter&) = delete;
  WaitCounter& operator=(const WaitCounter&) = delete;

  void add(int n);
  // The last thing a finishing task may do with this counter: once the count is zero
  // the waiter may return and destroy it.
  void done();
  void wait();

 private:
  std::mutex mutex_;
  std::condition_variable zero_;
  int count_ = 0;
};
