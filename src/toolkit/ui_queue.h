// Work for the UI thread: any thread may post a function, which returns at once; the
// UI thread runs what is pending, in the order posted. Thread-safe.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace toolkit {

class UiQueue {
 public:
  // Called after each post, under the queue's lock, to wake the UI thread's loop.
  void setWake(std::function<void()> wake);
  // False, and the work dropped, once the queue is closed.
  bool post(std::function<void()> work);
  // UI thread: runs all pending work; true if there was any.
  bool runPending();
  // Drops later posts; once it returns no wake is in progress or will follow.
  void close();

 private:
  std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
  std::function<void()> wake_;
  bool closed_ = false;
};

}  // namespace toolkit
