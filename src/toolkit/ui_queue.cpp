/*
 * Guards the pending list, the wake function and the closed flag with one mutex, and runs work
 * outside it.
 */
#include "toolkit/ui_queue.h"

namespace toolkit {

void UiQueue::setWake(std::function<void()> wake) {
  std::lock_guard lock(mutex_);
  wake_ = std::move(wake);
}

bool UiQueue::post(std::function<void()> work) {
  std::lock_guard lock(mutex_);
  if (closed_) return false;
  pending_.push_back(std::move(work));
  // Calling wake under the lock is what lets close promise that no wake follows once it returns.
  if (wake_) wake_();
  return true;
}

bool UiQueue::runPending() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    // Swapping takes the whole list at once; work posted while the batch runs waits for the next
    // call.
    batch.swap(pending_);
  }
  // Outside the lock: work may post more work.
  for (auto& work : batch) work();
  return !batch.empty();
}

void UiQueue::close() {
  std::lock_guard lock(mutex_);
  closed_ = true;
  wake_ = nullptr;
  // Pending work is dropped without running.
  pending_.clear();
}

}  // namespace toolkit
