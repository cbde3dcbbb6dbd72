// Small POSIX socket helpers for the probes: an owning descriptor, a connect with a time
// limit, and sends and receives bounded by an absolute deadline. Sockets are close-on-exec
// and sends never raise SIGPIPE. Safe from any thread; failures are returned, never thrown.
#pragma once

#include <netinet/in.h>

#include <chrono>
#include <cstddef>
#include <optional>
#include <string_view>

using SteadyClock = std::chrono::steady_clock;

class Fd {
 public:
  Fd() = default;
  explicit Fd(int fd) : fd_(fd) {}
  Fd(Fd&& other) noexcept : fd_(other.release()) {}
  Fd& operator=(Fd&& other) noexcept;
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd();

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  int release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_ = -1;
};

// Parses plain dotted decimal ("192.168.1.7") only: no host names, no octal or hex forms,
// no leading zeros.
std::optional<sockaddr_in> parseIpv4(std::string_view text, unsigned short port);

// Waits until `fd` is ready for `events` or `deadline` passes. Signals do not shorten
// or lengthen the wait. Returns false when the deadline passed or poll failed.
bool waitReady(int fd, short events, SteadyClock::time_point deadline);

// A connected non-blocking TCP socket, or nothing when the connection failed or was not
// established within `limit`.
std::optional<Fd> connectTcp(const sockaddr_in& address, std::chrono::nanoseconds limit);

// Sends all of `data`, normally in one write. False on any failure or at the deadline.
bool sendAll(int fd, std::string_view data, SteadyClock::time_point deadline);

// Receives up to `size` bytes: the count, 0 at the end of the stream, -1 on failure or
// at the deadline.
long receiveSome(int fd, char* buffer, std::size_t size, SteadyClock::time_point deadline);
