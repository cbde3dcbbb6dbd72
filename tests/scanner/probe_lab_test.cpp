// The probe against scripted fake peers on port 80 of loopback addresses and absent hosts
// of a test segment. Runs only inside the test lab.
#include "scanner/probe.h"

#include <fcntl.h>

#include <atomic>
#include <optional>
#include <thread>

#include "scanner/socket.h"

#include <string>

#include <gtest/gtest.h>

#include "lab/fake_peer.h"

namespace {

using namespace std::chrono_literals;
using lab::AfterAnswer;
using lab::FakePeer;

// Builds count CRLF-ended copies of text, used to place a signature after a given number of lines.
std::string lines(int count, const std::string& text) {
  std::string out;
  for (int i = 0; i < count; ++i) out += text + "\r\n";
  return out;
}

struct ProbeCase {
  const char* name;
  lab::Script script;
  const char* expected;
};

TEST(ProbeLab, IdentifiesWhatPeersAnswer) {
  const std::string ok = "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n";
  const std::string longLine(65000, 'x');
  const ProbeCase cases[] = {
      {"first model", lab::answer(ok + "<title>Veltrano Basic</title>\r\n"), "Veltrano Basic"},
      {"second model", lab::answer(ok + "<h1>Morvik Sensor</h1>"), "Morvik Sensor"},
      {"both models", lab::answer(ok + "Morvik Sensor\nVeltrano Basic\n"), "Veltrano Basic"},
      {"letter case", lab::answer(ok + "vElTrAnO bAsIc"), "Veltrano Basic"},
      {"signature in a header", lab::answer("HTTP/1.0 200 OK\r\nServer: Morvik Sensor\r\n\r\n"),
       "Morvik Sensor"},
      {"status 404", lab::answer("HTTP/1.0 404 Not Found\r\n\r\nVeltrano Basic"), "Veltrano Basic"},
      {"status 500", lab::answer("HTTP/1.1 500 Oops\r\n\r\nmorvik sensor"), "Morvik Sensor"},
      {"broken across lines", lab::answer(ok + "Veltrano\r\nBasic\r\n"), ""},
      {"lone cr inside", lab::answer(ok + "Veltrano\rBasic\r\n"), ""},
      {"bare lf lines", lab::answer("HTTP/1.0 200 OK\n\nVeltrano Basic\n"), "Veltrano Basic"},
      {"signature on line 100", lab::answer(lines(99, "x") + "Veltrano Basic\r\n"),
       "Veltrano Basic"},
      {"signature on line 101", lab::answer(lines(100, "x") + "Veltrano Basic\r\n"), ""},
      {"blank lines count", lab::answer(lines(100, "") + "Veltrano Basic\r\n"), ""},
      {"long lines within the limit", lab::answer(lines(20, longLine) + "Morvik Sensor\n"),
       "Morvik Sensor"},
      {"over-long line ends reading",
       lab::answer(ok + std::string(70000, 'y') + "\nVeltrano Basic\n"), ""},
      {"signature before an over-long line",
       lab::answer(ok + "Morvik Sensor\n" + std::string(70000, 'y') + "\n"), "Morvik Sensor"},
      {"invalid utf-8 around the signature", lab::answer(ok + "\xFF\xFEVeltrano Basic\xC3"),
       "Veltrano Basic"},
      {"Kelvin sign", lab::answer(ok + "MORVI\xE2\x84\xAA SENSOR"), "Morvik Sensor"},
      {"second model then the connection stays open",
       lab::answer(ok + "Morvik Sensor\n", AfterAnswer::KeepOpen), "Morvik Sensor"},
      {"reset after the answer", lab::answer(ok + "Veltrano Basic\n", AfterAnswer::Reset),
       "Veltrano Basic"},
      {"reset at once", lab::resetAtOnce(), ""},
      {"silent", lab::silent(), ""},
      {"trickles forever", lab::trickle("x", 20ms), ""},
      {"signature trickled past the deadline", lab::trickle("Veltrano Basic\n", 100ms), ""},
      {"nothing but text", lab::answer("SSH-2.0-OpenSSH_9.2\r\n"), ""},
  };
  int host = 1;
  for (const auto& c : cases) {
    const std::string ip = "127.50.0." + std::to_string(host++);
    FakePeer peer(ip, c.script);
    ASSERT_TRUE(peer.listening()) << c.name;
    EXPECT_EQ(identifyDevice(ip), c.expected) << c.name;
    // Each probe must make exactly one connection, even after a reset or a timeout.
    EXPECT_EQ(peer.connections(), 1) << c.name;
  }
}

TEST(ProbeLab, SendsExactlyTheMinimalRequest) {
  FakePeer peer("127.50.1.7", lab::answer("HTTP/1.0 200 OK\r\n\r\nVeltrano Basic"));
  ASSERT_TRUE(peer.listening());
  identifyDevice("127.50.1.7");
  ASSERT_EQ(peer.requests().size(), 1u);
  // The request is taken from the peer's peek, so this checks the bytes sent before any reply:
  // HTTP/1.0 with a single Host header equal to the dialled address.
  EXPECT_EQ(peer.requests()[0], "GET / HTTP/1.0\r\nHost: 127.50.1.7\r\n\r\n");
}

TEST(ProbeLab, TimeLimitsHold) {
  struct Case {
    const char* name;
    lab::Script script;  // null: no peer at all
    std::string ip;
    std::chrono::milliseconds atLeast, below;
  };
  // A silent or trickling peer must end between 1000 and 1500 ms, an absent host on the lab
  // segment between 800 and 1200 ms, and a refused connection within 200 ms.
  const Case cases[] = {
      {"first model, connection kept open: delivered without waiting for the deadline",
       lab::answer("HTTP/1.0 200 OK\r\n\r\nVeltrano Basic\r\n", AfterAnswer::KeepOpen),
       "127.50.2.1", 0ms, 500ms},
      {"silent peer: reading ends at the deadline", lab::silent(), "127.50.2.2", 1000ms, 1500ms},
      {"trickling peer: the deadline is never extended", lab::trickle("ab\n", 10ms), "127.50.2.3",
       1000ms, 1500ms},
      {"refused: at once", nullptr, "127.50.2.4", 0ms, 200ms},
      {"absent host: the connect limit", nullptr, "10.213.30.5", 800ms, 1200ms},
  };
  for (const auto& c : cases) {
    // optional lets the refused and absent-host cases run with no peer at all; any peer is
    // destroyed at the end of its iteration.
    std::optional<FakePeer> peer;
    if (c.script) peer.emplace(c.ip, c.script);
    const auto start = std::chrono::steady_clock::now();
    const std::string found = identifyDevice(c.ip);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_GE(took, c.atLeast) << c.name;
    EXPECT_LT(took, c.below) << c.name;
    // Only the kept-open case checks the name, to show that the early return still carries the
    // verdict.
    if (std::string(c.name).find("first model") == 0) {
      EXPECT_EQ(found, "Veltrano Basic");
    }
  }
}

TEST(ProbeLab, AddressesWithLeadingZerosAreNeverContacted) {
  // 010.001.1.7 is not dotted decimal; read as octal it would be 8.1.1.7.
  FakePeer decimal("127.50.3.10", lab::answer("Veltrano Basic"));
  FakePeer octal("127.50.3.8", lab::answer("Veltrano Basic"));
  EXPECT_EQ(identifyDevice("127.050.3.10"), "");
  EXPECT_EQ(identifyDevice("127.50.3.010"), "");
  EXPECT_EQ(decimal.connections() + octal.connections(), 0);
}

TEST(ProbeLab, ProbeHostDeliversTheDeviceAndWaitsUntilTaken) {
  FakePeer peer("127.50.4.37", lab::answer("HTTP/1.0 200 OK\r\n\r\nVeltrano Basic"));
  ResultsQueue queue;
  std::atomic<bool> returned{false};
  std::thread probe([&] {
    probeHost("127.50.4", 37, queue);
    returned = true;
  });
  // After 200 ms the result is ready, but probeHost must still be blocked, because it returns only
  // once take receives the result.
  std::this_thread::sleep_for(200ms);
  EXPECT_FALSE(returned);
  // The result holds the full address, built from the prefix and host number, the device name and
  // an empty third field.
  EXPECT_EQ(queue.take(), (ScanResult{"127.50.4.37", "Veltrano Basic", ""}));
  probe.join();
  EXPECT_TRUE(returned);
}

TEST(ProbeLab, ProbeHostIsSilentAboutNonDevices) {
  FakePeer peer("127.50.4.38", lab::answer("HTTP/1.0 200 OK\r\n\r\nprinter"));
  ResultsQueue queue;
  probeHost("127.50.4", 38, queue);  // would block forever if it put anything
  probeHost("127.50.4", 39, queue);  // refused
  SUCCEED();
}

}  // namespace

namespace {

TEST(ProbeLab, ConnectionsAreCloseOnExec) {
  lab::FakePeer peer("127.50.5.1", lab::silent());
  // The connection is made directly with the socket helper against a silent peer, so it stays open
  // while fcntl reads its FD_CLOEXEC flag.
  auto conn = connectTcp(*parseIpv4("127.50.5.1", 80), kConnectLimit);
  ASSERT_TRUE(conn);
  EXPECT_TRUE(::fcntl(conn->get(), F_GETFD) & FD_CLOEXEC);
}

}  // namespace
