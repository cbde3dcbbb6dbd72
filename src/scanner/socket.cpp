/*
 * Implements the descriptor owner and the deadline-bound socket calls. connectTcp starts a
 * non-blocking connect and waits on it with waitReady. sendAll and receiveSome retry on EINTR and
 * wait on EAGAIN until their absolute deadline passes.
 */
#include "scanner/socket.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cerrno>

#include <charconv>
#include <cstdint>

// Self-assignment is skipped, since closing first would close the descriptor about to be kept.
Fd& Fd::operator=(Fd&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.release();
  }
  return *this;
}

// Don't retry close on EINTR: on Linux the descriptor is gone either way.
Fd::~Fd() {
  if (fd_ >= 0) ::close(fd_);
}

std::optional<sockaddr_in> parseIpv4(std::string_view text, unsigned short port) {
  std::uint32_t address = 0;
  for (int part = 0; part < 4; ++part) {
    if (part > 0) {
      if (text.empty() || text.front() != '.') return std::nullopt;
      text.remove_prefix(1);
    }
    std::size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
    // Rejects empty octets, more than three digits and leading zeros, so "01" fails but "0"
    // passes.
    if (digits == 0 || digits > 3 || (digits > 1 && text[0] == '0')) return std::nullopt;
    unsigned value = 0;
    std::from_chars(text.data(), text.data() + digits, value);
    if (value > 255) return std::nullopt;
    address = (address << 8) | value;
    text.remove_prefix(digits);
  }
  // Trailing text, such as a fifth octet, makes the parse fail.
  if (!text.empty()) return std::nullopt;
  sockaddr_in out{};
  out.sin_family = AF_INET;
  out.sin_port = htons(port);
  out.sin_addr.s_addr = htonl(address);
  return out;
}

bool waitReady(int fd, short events, SteadyClock::time_point deadline) {
  pollfd entry{fd, events, 0};
  for (;;) {
    const auto left = deadline - SteadyClock::now();
    // The remaining time is recomputed on each pass, so repeated EINTR never extends the total
    // wait.
    if (left <= SteadyClock::duration::zero()) return false;
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
    const timespec timeout{static_cast<time_t>(ns / 1'000'000'000),
                           static_cast<long>(ns % 1'000'000'000)};
    const int ready = ::ppoll(&entry, 1, &timeout, nullptr);
    if (ready > 0) return true;
    // On a signal, or a wake-up a hair early, wait again for only the time that is left.
    if (ready < 0 && errno != EINTR) return false;
  }
}

std::optional<Fd> connectTcp(const sockaddr_in& address, std::chrono::nanoseconds limit) {
  const auto deadline = SteadyClock::now() + limit;
  Fd socket(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (!socket.valid()) return std::nullopt;
  // An immediate success skips the wait.
  if (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
    return socket;
  }
  // EINTR leaves the connection in progress, like EINPROGRESS.
  if (errno != EINPROGRESS && errno != EINTR) return std::nullopt;
  // Writability means the connect has finished, whether or not it succeeded; SO_ERROR tells which.
  if (!waitReady(socket.get(), POLLOUT, deadline)) return std::nullopt;
  int error = 0;
  socklen_t length = sizeof error;
  if (::getsockopt(socket.get(), SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) {
    return std::nullopt;
  }
  return socket;
}

bool sendAll(int fd, std::string_view data, SteadyClock::time_point deadline) {
  while (!data.empty()) {
    if (SteadyClock::now() >= deadline) return false;
    // MSG_NOSIGNAL makes a closed peer give EPIPE instead of raising SIGPIPE, and a partial send
    // loops for the rest.
    const ssize_t sent = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
    if (sent >= 0) {
      data.remove_prefix(static_cast<std::size_t>(sent));
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      if (!waitReady(fd, POLLOUT, deadline)) return false;
    } else if (errno != EINTR) {
      return false;
    }
  }
  return true;
}

long receiveSome(int fd, char* buffer, std::size_t size, SteadyClock::time_point deadline) {
  for (;;) {
    if (SteadyClock::now() >= deadline) return -1;
    const ssize_t got = ::recv(fd, buffer, size, 0);
    // A read of zero bytes is the end of the stream and is passed on as 0.
    if (got >= 0) return static_cast<long>(got);
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      if (!waitReady(fd, POLLIN, deadline)) return -1;
    } else if (errno != EINTR) {
      return -1;
    }
  }
}
