// The default prefix in the lab's namespace and in fresh namespaces made here.
#include "scanner/default_subnet.h"

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "lab/fake_peer.h"

namespace {

// Reads the interface's transmitted-packet counter from sysfs; when the file cannot be opened, the
// result stays -1.
long txPackets(const char* interface) {
  std::ifstream in(std::string("/sys/class/net/") + interface + "/statistics/tx_packets");
  long count = -1;
  in >> count;
  return count;
}

// Runs `prepare` then `query` in a child process with a network namespace of its own, and
// returns what the query answered.
std::string inFreshNamespace(const std::function<bool()>& prepare,
                             const std::function<std::string()>& query) {
  // The child reports its answer through a pipe. The parent closes its own write end first,
  // otherwise read would never see end of file once the child exits.
  int fds[2];
  if (::pipe(fds) != 0) return "pipe failed";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    std::string answer = "setup failed";
    // unshare(CLONE_NEWNET) gives only the child a new network namespace, holding just a loopback
    // that is down, so the test's own namespace is never touched. A failed unshare or prepare
    // reports "setup failed".
    if (::unshare(CLONE_NEWNET) == 0 && prepare()) answer = query();
    // The child leaves with _exit, so the exit handlers it inherited from the test process through
    // fork never run in it.
    [[maybe_unused]] auto n = ::write(fds[1], answer.data(), answer.size());
    ::_exit(0);
  }
  ::close(fds[1]);
  std::string answer;
  char buffer[64];
  ssize_t got;
  while ((got = ::read(fds[0], buffer, sizeof buffer)) > 0)
    answer.append(buffer, static_cast<std::size_t>(got));
  ::close(fds[0]);
  ::waitpid(child, nullptr, 0);
  return answer;
}

std::string defaultSubnetInFreshNamespace(const std::function<bool()>& prepare) {
  return inFreshNamespace(prepare, getDefaultSubnet);
}

TEST(DefaultSubnetLab, IsThePrefixOfTheRouteToTheInternetAndSendsNothing) {
  // Comparing the counter before and after shows that the lookup sent no packet on the lab
  // interface.
  const long before = txPackets("vflab0");
  EXPECT_EQ(getDefaultSubnet(), "10.213.7");
  EXPECT_EQ(txPackets("vflab0"), before);
}

TEST(DefaultSubnetLab, FallsBackWithoutANetwork) {
  // The first namespace has no interface up at all and the second only loopback; both must give
  // the fallback prefix.
  EXPECT_EQ(defaultSubnetInFreshNamespace([] { return true; }), "192.168.1");
  EXPECT_EQ(defaultSubnetInFreshNamespace([] {
              return lab::runIp({"link", "set", "lo", "up"});
            }),
            "192.168.1");
}

TEST(DefaultSubnetLab, FollowsTheLocalAddressOfTheDefaultRoute) {
  EXPECT_EQ(defaultSubnetInFreshNamespace([] {
              return lab::runIp({"link", "add", "vfx0", "type", "veth", "peer", "name", "vfx1"}) &&
                     lab::runIp({"link", "set", "vfx0", "up"}) &&
                     lab::runIp({"link", "set", "vfx1", "up"}) &&
                     lab::runIp({"addr", "add", "10.0.5.23/24", "dev", "vfx0"}) &&
                     lab::runIp({"route", "add", "default", "via", "10.0.5.1"});
            }),
            "10.0.5");
}

}  // namespace

#include "scanner/local_segments.h"

namespace {

TEST(LocalSegmentsLab, ListsUpNonLoopbackInterfacesWithTheirPrefix) {
  const auto segments = localSegments();
  // The lab namespace holds exactly one such interface, vflab0 on 10.213.7.x; lo is left out as
  // loopback.
  ASSERT_EQ(segments.size(), 1u);
  EXPECT_EQ(segments[0].interface, "vflab0");
  EXPECT_EQ(segments[0].prefix, "10.213.7");
}

TEST(LocalSegmentsLab, SkipsInterfacesThatAreDown) {
  const std::string found = inFreshNamespace(
      [] {
        // vfb0 has an address but is never set up, and vfa1 is up but has no address. Only vfa0
        // should appear, and its prefix is the first three octets, 172.17.0, even on a /16.
        return lab::runIp({"link", "set", "lo", "up"}) &&
               lab::runIp({"link", "add", "vfa0", "type", "veth", "peer", "name", "vfa1"}) &&
               lab::runIp({"link", "add", "vfb0", "type", "veth", "peer", "name", "vfb1"}) &&
               lab::runIp({"addr", "add", "172.17.0.1/16", "dev", "vfa0"}) &&
               lab::runIp({"addr", "add", "10.8.0.6/24", "dev", "vfb0"}) &&
               lab::runIp({"link", "set", "vfa0", "up"}) &&
               lab::runIp({"link", "set", "vfa1", "up"});
      },
      [] {
        std::string answer;
        for (const auto& s : localSegments()) answer += s.interface + "=" + s.prefix + ";";
        return answer;
      });
  EXPECT_EQ(found, "vfa0=172.17.0;");
}

}  // namespace
