#include "scanner/thread.h"

#include <memory>
#include <utility>

namespace {

void* runBody(void* raw) {
  std::unique_ptr<std::function<void()>> body(static_cast<std::function<void()>*>(raw));
  // An exception escaping a thread would end the whole program; a task that fails
  // (out of memory, say) only ends itself.
  try {
    (*body)();
  } catch (...) {
  }
  return nullptr;
}

}  // namespace

std::optional<Thread> Thread::start(std::function<void()> body) {
  auto owned = std::make_unique<std::function<void()>>(std::move(body));
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) return std::nullopt;
  pthread_attr_setstacksize(&attributes, kStackSize);
  pthread_t handle;
  const int error = pthread_create(&handle, &attributes, runBody, owned.get());
  pthread_attr_destroy(&attributes);
  if (error != 0) return std::nullopt;
  owned.release();  // the thread owns it now
  return Thread(handle);
}

Thread::Thread(Thread&& other) noexcept
    : handle_(other.handle_), joinable_(std::exchange(other.joinable_, false)) {}

Thread& Thread::operator=(Thread&& other) noexcept {
  if (this != &other) {
    join();
    handle_ = other.handle_;
    joinable_ = std::exchange(other.joinable_, false);
  }
  return *this;
}

Thread::~Thread() {
  join();
}

void Thread::join() {
  if (joinable_) pthread_join(handle_, nullptr);
  joinable_ = false;
}

void Thread::detach() {
  if (joinable_) pthread_detach(handle_);
  joinable_ = false;
}
