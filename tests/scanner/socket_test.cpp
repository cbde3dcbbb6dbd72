// Socket helpers that need no network: address parsing, waits under signals, sends to a
// peer that has gone.
#include "scanner/socket.h"

#include <arpa/inet.h>
#include <poll.h>
#include <pthread.h>
#include <sys/socket.h>
#include <csignal>

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

TEST(ParseIpv4, AcceptsOnlyPlainDottedDecimal) {
  const auto parsed = parseIpv4("192.168.1.37", 80);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(ntohl(parsed->sin_addr.s_addr), 0xC0A80125u);
  EXPECT_EQ(ntohs(parsed->sin_port), 80);
  EXPECT_TRUE(parseIpv4("0.0.0.0", 80));
  EXPECT_TRUE(parseIpv4("255.255.255.255", 80));
  // The refused forms include leading zeros, hex, fewer than four parts, a bare integer,
  // whitespace, a sign, empty parts, values over 255 and a trailing dot.
  for (const char* refused : {"010.001.1.7", "10.0.0.010", "192.168.1.08", "0x7f.0.0.1", "127.1",
                              "2130706433", "localhost", "1.2.3.256", "1.2.3.4.", " 1.2.3.4",
                              "1.2.3.4 ", "1.2.3", "", "1..2.3", "+1.2.3.4", "1.2.3.0004"}) {
    EXPECT_FALSE(parseIpv4(refused, 80)) << refused;
  }
}

struct SocketPair {
  int a = -1, b = -1;
  SocketPair() {
    int fds[2];
    // Non-blocking, so no test can hang on a read. On failure both ends stay -1, and each test's
    // ASSERT_GE stops it.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, fds) == 0) {
      a = fds[0];
      b = fds[1];
    }
  }
};

TEST(WaitReady, KeepsItsDeadlineWhileSignalsKeepArriving) {
  struct sigaction action {};
  action.sa_handler = [](int) {};
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: every signal interrupts ppoll
  struct sigaction previous {};
  ASSERT_EQ(::sigaction(SIGUSR1, &action, &previous), 0);

  SocketPair pair;
  ASSERT_GE(pair.a, 0);
  // Each Fd owns its end and closes it when the test leaves.
  Fd a(pair.a), b(pair.b);
  const pthread_t waiter = pthread_self();
  std::atomic<bool> done{false};
  // A signal every 5 ms interrupts the wait about 60 times in 300 ms. The wait must resume against
  // the same absolute deadline rather than start its timeout over.
  std::thread signaller([&] {
    while (!done) {
      pthread_kill(waiter, SIGUSR1);
      std::this_thread::sleep_for(5ms);
    }
  });
  const auto start = SteadyClock::now();
  const bool ready = waitReady(a.get(), POLLIN, start + 300ms);
  const auto waited = SteadyClock::now() - start;
  done = true;
  signaller.join();
  ::sigaction(SIGUSR1, &previous, nullptr);

  EXPECT_FALSE(ready);
  // At least the full 300 ms, and well under 2 s: a timeout that started over on each signal would
  // never run out while signals keep coming.
  EXPECT_GE(waited, 300ms);
  EXPECT_LT(waited, 2s);
}

TEST(SendAll, APeerThatHasGoneIsAFailureNotASignal) {
  SocketPair pair;
  ASSERT_GE(pair.a, 0);
  Fd a(pair.a);
  { Fd gone(pair.b); }
  // Without MSG_NOSIGNAL this would raise SIGPIPE and end the test program.
  EXPECT_FALSE(sendAll(a.get(), "GET / HTTP/1.0\r\n\r\n", SteadyClock::now() + 1s));
}

TEST(ReceiveSome, StopsAtTheDeadlineEvenWithDataWaiting) {
  SocketPair pair;
  ASSERT_GE(pair.a, 0);
  Fd a(pair.a), b(pair.b);
  char buffer[16];
  ASSERT_EQ(::send(b.get(), "hello", 5, MSG_NOSIGNAL), 5);
  EXPECT_EQ(receiveSome(a.get(), buffer, sizeof buffer, SteadyClock::now() + 1s), 5);
  // Nothing new has arrived, so the 50 ms deadline passes and the result is -1.
  EXPECT_EQ(receiveSome(a.get(), buffer, sizeof buffer, SteadyClock::now() + 50ms), -1);
  ASSERT_EQ(::send(b.get(), "late", 4, MSG_NOSIGNAL), 4);
  // A deadline already past gives -1 even though "late" is waiting, so the deadline must be
  // checked before any read.
  EXPECT_EQ(receiveSome(a.get(), buffer, sizeof buffer, SteadyClock::now() - 1ms), -1);
}

TEST(Fd, ClosesOnEveryWayOutAndMovesOwnership) {
  SocketPair pair;
  ASSERT_GE(pair.a, 0);
  Fd b(pair.b);
  {
    Fd a(pair.a);
    // The moved-from Fd becomes invalid and the new one owns the same descriptor, so it is closed
    // exactly once, at the end of the block.
    Fd moved = std::move(a);
    EXPECT_FALSE(a.valid());
    EXPECT_EQ(moved.get(), pair.a);
  }
  char c;
  // If a were still open, this non-blocking recv would return -1 instead of 0.
  EXPECT_EQ(::recv(b.get(), &c, 1, 0), 0);  // the other end saw the close
}

}  // namespace
