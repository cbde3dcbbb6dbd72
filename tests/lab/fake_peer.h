// Scripted fake peers for the network tests, run only inside the test lab namespace.
// A FakePeer listens on port 80 of one or more local addresses and plays a script on
// every connection it accepts, each on a thread of its own, while counting what it saw.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace lab {

// One accepted connection, as a script sees it.
class PeerConnection {
 public:
  PeerConnection(int fd, int stopFd) : fd_(fd), stopFd_(stopFd) {}
  int fd() const { return fd_; }
  // Reads the request up to its blank line (or 2 s); returns what was read.
  std::string readRequest();
  // Sends everything; false once the prober has gone.
  bool send(const std::string& bytes);
  // Waits until the prober closes, the peer is stopped or `limit` passes.
  void waitClosed(std::chrono::milliseconds limit = std::chrono::milliseconds(5000));
  // Sleeps, cut short when the peer is stopped; false then.
  bool pause(std::chrono::milliseconds duration);
  // Ends the connection with a reset instead of an orderly close.
  void reset();
  void close();

 private:
  int fd_;
  int stopFd_;
};

using Script = std::function<void(PeerConnection&)>;

enum class AfterAnswer { Close, KeepOpen, Reset };

// Answers `bytes` to the request, then closes, keeps the connection open or resets.
Script answer(std::string bytes, AfterAnswer after = AfterAnswer::Close);
// Accepts and never sends anything.
Script silent();
// Sends `bytes` one byte at a time, `every` apart, then repeats them forever.
Script trickle(std::string bytes, std::chrono::milliseconds every);
// Answers `lines` lines of `length` bytes each, as fast as the prober takes them.
Script pour(int lines, std::size_t length);
// Resets the connection as soon as it is accepted.
Script resetAtOnce();

class FakePeer {
 public:
  FakePeer(std::vector<std::string> addresses, Script script);
  FakePeer(const std::string& address, Script script)
      : FakePeer(std::vector<std::string>{address}, std::move(script)) {}
  FakePeer(const FakePeer&) = delete;
  FakePeer& operator=(const FakePeer&) = delete;
  ~FakePeer();

  bool listening() const { return listening_; }
  int connections() const { return connections_.load(); }
  std::vector<std::string> requests() const;
  // The local address each connection was made to, in order of acceptance.
  std::vector<std::string> contacted() const;
  // When each connection was made (by the kernel's clock, to the millisecond), earliest
  // first.
  std::vector<std::chrono::steady_clock::time_point> acceptTimes() const;

 private:
  void acceptLoop();
  void serve(int fd);

  Script script_;
  std::vector<int> listeners_;
  int stopFd_ = -1;
  bool listening_ = false;
  std::atomic<int> connections_{0};
  mutable std::mutex mutex_;
  std::vector<std::string> requests_;
  std::vector<std::string> contacted_;
  std::vector<std::chrono::steady_clock::time_point> acceptTimes_;
  std::vector<std::thread> workers_;
  std::thread acceptor_;
};

// A local address on lo for as long as the object lives: a device host of a test segment.
class LabAddress {
 public:
  explicit LabAddress(std::string address);
  ~LabAddress();
  LabAddress(const LabAddress&) = delete;
  LabAddress& operator=(const LabAddress&) = delete;
  bool added() const { return added_; }

 private:
  std::string address_;
  bool added_;
};

// Runs `ip` with the given arguments; true when it succeeded.
bool runIp(const std::vector<std::string>& args);

// True only inside the test lab namespace made by scripts/lab.sh.
bool insideLab();

}  // namespace lab
