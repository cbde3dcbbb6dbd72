// A joinable thread with a small stack, started without exceptions: when the system
// cannot create one (resource limits), start() says so and the caller decides.
#pragma once

#include <pthread.h>

#include <cstddef>
#include <functional>
#include <optional>

class Thread {
 public:
  // Probes and sweeps need little stack; the default 8 MiB per thread only costs.
#if defined(VELTRANO_SANITIZED)
  static constexpr std::size_t kStackSize = 4u << 20;
#else
  static constexpr std::size_t kStackSize = 256u << 10;
#endif

  static std::optional<Thread> start(std::function<void()> body);

  Thread(Thread&& other) noexcept;
  Thread& operator=(Thread&& other) noexcept;
  Thread(const Thread&) = delete;
  Thread& operator=(const Thread&) = delete;
  ~Thread();  // joins

  void join();
  // Lets the thread run on its own; it must then touch nothing that may end before it.
  void detach();

 private:
  explicit Thread(pthread_t handle) : handle_(handle), joinable_(true) {}
  pthread_t handle_{};
  bool joinable_ = false;
};
