/*
 * Implements the scripted lab peers. The constructor binds a listening socket on port 80 for each
 * address and starts one accepting thread. That thread polls every listener together with an
 * eventfd stop signal, records each connection's local address and kernel-derived arrival time
 * under the mutex, and hands the connection to a worker thread of its own. Each worker peeks at
 * the request, then plays the shared script on a PeerConnection, whose waits also watch the same
 * eventfd, so the destructor's single write ends every thread before they are joined. Helpers add
 * and remove lab addresses through the ip tool and check that the process runs inside the lab
 * namespace.
 */
#include "lab/fake_peer.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <spawn.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <set>

// The process environment, handed unchanged to the ip command that runIp spawns.
extern char** environ;

namespace lab {

namespace {

// Waits for `fd` to be readable; false when stopped or timed out.
bool waitReadable(int fd, int stopFd, std::chrono::milliseconds limit) {
  // Both descriptors are polled together, so a write to the stop eventfd ends the wait early. The
  // eventfd is never read, so once signalled it stays readable and every later wait returns false
  // at once.
  pollfd fds[2] = {{fd, POLLIN, 0}, {stopFd, POLLIN, 0}};
  const auto deadline = std::chrono::steady_clock::now() + limit;
  // The remaining time is recomputed on each pass, so a poll interrupted by a signal resumes with
  // only what is left of the limit rather than the whole limit again.
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    const int ready = ::poll(fds, 2, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    // An error, a timeout or a stop all count as not readable; a stop wins even when fd is
    // readable in the same round.
    if (ready <= 0 || (fds[1].revents & POLLIN)) return false;
    return true;
  }
}

// When the connection was made, by the kernel's clock: the time its handshake (or the
// request just after it) arrived. The accepting thread's own clock would add however late
// a loaded machine wakes it.
std::chrono::steady_clock::time_point madeAt(int fd) {
  // tcpi_last_data_recv is the milliseconds since data last arrived. With now at 5000 ms and 12 ms
  // since receipt, the result is 4988 ms. When TCP_INFO cannot be read, the current time is used
  // instead.
  const auto now = std::chrono::steady_clock::now();
  tcp_info info{};
  socklen_t length = sizeof info;
  if (::getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &length) != 0) return now;
  return now - std::chrono::milliseconds(info.tcpi_last_data_recv);
}

}  // namespace

std::string PeerConnection::readRequest() {
  std::string request;
  // Stops at the first blank line or once 4096 bytes have gathered. The 2 s limit applies to each
  // wait, not to the request as a whole.
  while (request.find("\r\n\r\n") == std::string::npos && request.size() < 4096) {
    if (!waitReadable(fd_, stopFd_, std::chrono::milliseconds(2000))) break;
    char buffer[512];
    const ssize_t got = ::recv(fd_, buffer, sizeof buffer, 0);
    // Zero means the prober closed its side, and a negative value means an error; either way,
    // whatever was gathered so far is returned.
    if (got <= 0) break;
    request.append(buffer, static_cast<std::size_t>(got));
  }
  return request;
}

bool PeerConnection::send(const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    // MSG_NOSIGNAL turns a write to a prober that has gone into an error return instead of a
    // SIGPIPE that would end the test process.
    const ssize_t sent = ::send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    // A send of zero bytes counts as failure too, which keeps the loop from spinning without
    // progress.
    if (sent <= 0) return false;
    done += static_cast<std::size_t>(sent);
  }
  return true;
}

void PeerConnection::waitClosed(std::chrono::milliseconds limit) {
  // After reset() or close(), fd_ is -1, so there is nothing to wait on.
  if (fd_ < 0) return;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    // Every pass measures against the same deadline, so data that keeps arriving never extends the
    // limit.
    if (!waitReadable(fd_, stopFd_, left)) return;
    char buffer[512];
    // Whatever the prober still sends is read and discarded; only its close (0) or an error ends
    // the wait early.
    if (::recv(fd_, buffer, sizeof buffer, 0) <= 0) return;
  }
}

bool PeerConnection::pause(std::chrono::milliseconds duration) {
  pollfd stop{stopFd_, POLLIN, 0};
  // Only the stop eventfd is polled, so a result of 0 means the full duration passed. A stop or an
  // error gives false, and the script should then end.
  return ::poll(&stop, 1, static_cast<int>(duration.count())) == 0;
}

void PeerConnection::reset() {
  // SO_LINGER on with a zero timeout makes close() drop unsent data and send a TCP reset instead
  // of the usual FIN.
  linger hard{1, 0};
  ::setsockopt(fd_, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
  ::close(fd_);
  // Marking the descriptor gone keeps the close() at the end of serve from closing it a second
  // time.
  fd_ = -1;
}

void PeerConnection::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

Script answer(std::string bytes, AfterAnswer after) {
  // The bytes are moved into the closure once and read by every connection that plays it. The send
  // result is ignored, so the follow-up step runs even when the prober left early.
  return [bytes = std::move(bytes), after](PeerConnection& conn) {
    conn.readRequest();
    conn.send(bytes);
    switch (after) {
      case AfterAnswer::Close:
        conn.close();
        break;
      case AfterAnswer::KeepOpen:
        // This relies on the prober closing first; otherwise the 5 s default limit ends the wait.
        conn.waitClosed();
        break;
      case AfterAnswer::Reset:
        conn.reset();
        break;
    }
  };
}

Script silent() {
  return [](PeerConnection& conn) { conn.waitClosed(); };
}

Script trickle(std::string bytes, std::chrono::milliseconds every) {
  return [bytes = std::move(bytes), every](PeerConnection& conn) {
    conn.readRequest();
    // Rounds are capped at 1000; a failed send or a stop ends the script sooner. Each byte is its
    // own send, so the prober gets at most one new byte per pause.
    for (int round = 0; round < 1000; ++round) {
      for (char c : bytes) {
        if (!conn.send(std::string(1, c)) || !conn.pause(every)) return;
      }
    }
  };
}

Script pour(int lines, std::size_t length) {
  return [lines, length](PeerConnection& conn) {
    conn.readRequest();
    const std::string line = std::string(length, 'x') + "\r\n";
    // The loop ends early once a send fails; the connection is then closed, so the prober sees an
    // orderly end of stream.
    for (int i = 0; i < lines && conn.send(line); ++i) {
    }
    conn.close();
  };
}

Script resetAtOnce() {
  // Nothing is read or answered; the reset follows serve's peek, which waits up to 300 ms.
  return [](PeerConnection& conn) { conn.reset(); };
}

FakePeer::FakePeer(std::vector<std::string> addresses, Script script)
    : script_(std::move(script)), stopFd_(::eventfd(0, EFD_CLOEXEC)) {
  // Starts true and drops to false when any address fails to bind or listen; every socket is still
  // kept in listeners_ and closed in the destructor.
  listening_ = true;
  for (const auto& address : addresses) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // SO_REUSEADDR lets a later test bind the same address and port while an earlier connection is
    // still in TIME_WAIT.
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(80);
    ::inet_pton(AF_INET, address.c_str(), &local.sin_addr);
    // A backlog of 256 lets many probes connect before the accepting thread catches up.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        ::listen(fd, 256) != 0) {
      listening_ = false;
    }
    listeners_.push_back(fd);
  }
  // The thread starts only after every listener exists, because acceptLoop copies listeners_ into
  // its poll set once, at its start.
  acceptor_ = std::thread([this] { acceptLoop(); });
}

// One write makes the eventfd readable for good. This ends acceptLoop and cuts short every wait
// and pause in the workers. The acceptor is joined first, so workers_ no longer grows while it is
// iterated.
FakePeer::~FakePeer() {
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t ignored = ::write(stopFd_, &one, sizeof one);
  acceptor_.join();
  for (auto& worker : workers_) worker.join();
  for (int fd : listeners_) ::close(fd);
  ::close(stopFd_);
}

void FakePeer::acceptLoop() {
  std::vector<pollfd> fds;
  for (int fd : listeners_) fds.push_back({fd, POLLIN, 0});
  fds.push_back({stopFd_, POLLIN, 0});
  for (;;) {
    // With an infinite timeout, only a connection, the stop signal or an error wakes the loop.
    if (::poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    // The stop is checked before anything else, so connections pending in that same round are left
    // unaccepted.
    if (fds.back().revents & POLLIN) return;
    for (std::size_t i = 0; i + 1 < fds.size(); ++i) {
      if (!(fds[i].revents & POLLIN)) continue;
      // A failed accept, for example after the prober reset, skips only this listener for this
      // round.
      const int conn = ::accept4(fds[i].fd, nullptr, nullptr, SOCK_CLOEXEC);
      if (conn < 0) continue;
      // getsockname gives the local address the prober dialled, which tells apart the addresses of
      // a peer listening on several.
      sockaddr_in local{};
      socklen_t length = sizeof local;
      ::getsockname(conn, reinterpret_cast<sockaddr*>(&local), &length);
      char text[INET_ADDRSTRLEN] = {};
      ::inet_ntop(AF_INET, &local.sin_addr, text, sizeof text);
      // The count rises before the lists are updated, so connections() can briefly run ahead of
      // contacted() and acceptTimes().
      ++connections_;
      std::lock_guard lock(mutex_);
      contacted_.push_back(text);
      acceptTimes_.push_back(madeAt(conn));
      // Each connection is served on its own thread, which the destructor joins.
      workers_.emplace_back([this, conn] { serve(conn); });
    }
  }
}

void FakePeer::serve(int fd) {
  PeerConnection conn(fd, stopFd_);
  // Record the request without consuming what the script wants to read itself.
  char peek[4096];
  // Peeking records the request while leaving the same bytes for the script's own readRequest. A
  // prober that sends nothing within 300 ms leaves no entry, and one that sends in pieces may be
  // recorded only in part.
  if (waitReadable(fd, stopFd_, std::chrono::milliseconds(300))) {
    const ssize_t got = ::recv(fd, peek, sizeof peek, MSG_PEEK);
    if (got > 0) {
      std::lock_guard lock(mutex_);
      requests_.emplace_back(peek, static_cast<std::size_t>(got));
    }
  }
  script_(conn);
  // Hold the connection until the prober lets go of it.
  conn.waitClosed(std::chrono::milliseconds(3000));
  // Harmless when the script already closed or reset, since fd_ is then -1.
  conn.close();
}

// Copies are returned under the lock, so callers never see a list while the accepting or serving
// threads append to it.
std::vector<std::string> FakePeer::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

std::vector<std::chrono::steady_clock::time_point> FakePeer::acceptTimes() const {
  std::lock_guard lock(mutex_);
  auto times = acceptTimes_;
  // Sorted because madeAt can date a later-accepted connection before an earlier one when its data
  // arrived first.
  std::sort(times.begin(), times.end());
  return times;
}

std::vector<std::string> FakePeer::contacted() const {
  std::lock_guard lock(mutex_);
  return contacted_;
}

bool runIp(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  std::string program = "ip";
  argv.push_back(program.data());
  // argv points into copies, which outlives the spawn; "ip" comes first so the child sees it as
  // argv[0].
  std::vector<std::string> copies(args);
  for (auto& arg : copies) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid;
  // posix_spawnp searches PATH for ip; when the spawn fails, false is returned without waiting.
  if (::posix_spawnp(&pid, "ip", nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  // waitpid is retried after a signal interrupts it, so the status is read only once the child has
  // ended.
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // Success means a normal exit with status 0; being killed by a signal counts as failure.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The address goes on loopback as a /32. added_ records whether that worked, so the destructor
// deletes only what was added.
LabAddress::LabAddress(std::string address)
    : address_(std::move(address)), added_(runIp({"addr", "add", address_ + "/32", "dev", "lo"})) {}

LabAddress::~LabAddress() {
  if (added_) runIp({"addr", "del", address_ + "/32", "dev", "lo"});
}

bool insideLab() {
  const char* marker = std::getenv("VELTRANO_LAB");
  // Both the environment marker and the lab's vflab0 interface must be present.
  if (!marker || std::strcmp(marker, "inside") != 0) return false;
  if (::if_nametoindex("vflab0") == 0) return false;
  // Nothing but loopback and the lab's own veth pair may exist here.
  const std::set<std::string> allowed = {"lo", "vflab0", "vflab1"};
  struct if_nameindex* names = ::if_nameindex();
  if (!names) return false;
  bool onlyLab = true;
  // Any interface outside the three allowed names fails the check; the list from if_nameindex ends
  // with an entry whose index is 0.
  for (auto* n = names; n->if_index != 0; ++n) onlyLab = onlyLab && allowed.count(n->if_name) > 0;
  ::if_freenameindex(names);
  return onlyLab;
}

}  // namespace lab
