// Whole sweeps of test segments inside the lab: devices are local addresses, every other
// host is absent (its connect times out) or, on loopback prefixes, refuses.
#include "scanner/sweep.h"

#include <dirent.h>

#include <algorithm>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "lab/fake_peer.h"

namespace {

using namespace std::chrono_literals;
using lab::FakePeer;
using lab::LabAddress;

const ScanResult kMarker{"", "", "Scan complete."};

// Takes results until `markers` completion markers have arrived.
std::vector<ScanResult> collect(ResultsQueue& queue, int markers = 1) {
  std::vector<ScanResult> results;
  while (markers > 0) {
    results.push_back(queue.take());
    if (results.back().IP.empty()) --markers;
  }
  return results;
}

std::vector<ScanResult> sweep(const std::string& subnet) {
  ResultsQueue queue;
  std::thread sweeper([&] { scanNetwork(subnet, queue); });
  auto results = collect(queue);
  sweeper.join();
  return results;
}

int countEntries(const char* directory) {
  int count = 0;
  if (DIR* dir = ::opendir(directory)) {
    while (::readdir(dir)) ++count;
    ::closedir(dir);
  }
  return count;
}

TEST(SweepLab, SegmentWithoutDevicesYieldsOnlyTheMarker) {
  EXPECT_EQ(sweep("10.213.40"), std::vector<ScanResult>{kMarker});
}

TEST(SweepLab, FindsEveryDeviceThenTheMarker) {
  LabAddress a("10.213.41.37"), b("10.213.41.100"), c("10.213.41.201");
  ASSERT_TRUE(a.added() && b.added() && c.added());
  FakePeer basic("10.213.41.37", lab::answer("HTTP/1.0 200 OK\r\n\r\nVeltrano Basic"));
  // A slow answer, still well within the deadline.
  FakePeer slow("10.213.41.100", [](lab::PeerConnection& conn) {
    conn.readRequest();
    conn.pause(700ms);
    conn.send("HTTP/1.0 200 OK\r\n\r\nMorvik Sensor");
    conn.close();
  });
  FakePeer kept("10.213.41.201", lab::answer("HTTP/1.0 200 OK\r\n\r\nveltrano basic\r\n",
                                             lab::AfterAnswer::KeepOpen));
  const auto results = sweep("10.213.41");
  ASSERT_EQ(results.size(), 4u);
  EXPECT_EQ(results.back(), kMarker);
  const std::set<std::pair<std::string, std::string>> devices = {{results[0].IP, results[0].Name},
                                                                 {results[1].IP, results[1].Name},
                                                                 {results[2].IP, results[2].Name}};
  const std::set<std::pair<std::string, std::string>> expected = {
      {"10.213.41.37", "Veltrano Basic"},
      {"10.213.41.100", "Morvik Sensor"},
      {"10.213.41.201", "Veltrano Basic"}};
  EXPECT_EQ(devices, expected);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(results[static_cast<std::size_t>(i)].Msg.empty());
}

TEST(SweepLab, ContactsExactlyHostsOneTo254AtMostFiftyAtOnce) {
  // Every host of a loopback prefix accepts and stays silent, so each probe holds its
  // connection until the deadline.
  std::vector<std::string> all;
  for (int host = 0; host <= 255; ++host) all.push_back("127.60.0." + std::to_string(host));
  FakePeer everyone(all, lab::silent());
  ASSERT_TRUE(everyone.listening());
  EXPECT_EQ(sweep("127.60.0"), std::vector<ScanResult>{kMarker});

  auto contacted = everyone.contacted();
  std::sort(contacted.begin(), contacted.end());
  std::vector<std::string> expected;
  for (int host = 1; host <= 254; ++host) expected.push_back("127.60.0." + std::to_string(host));
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(contacted, expected);  // once each, never .0 or .255

  // Each probe holds its connection for the whole 1 s deadline, so the first 50 are all
  // under way before the first lets go, and the (k+50)-th can only start once the k-th
  // has let go of its slot.
  const auto accepted = everyone.acceptTimes();
  ASSERT_EQ(accepted.size(), 254u);
  EXPECT_LT(accepted[49] - accepted[0], 900ms);
  for (std::size_t k = 0; k + 50 < accepted.size(); ++k) {
    EXPECT_GE(accepted[k + 50] - accepted[k], 950ms) << "probe " << k + 51 << " started early";
  }
}

TEST(SweepLab, OverlappingSweepsShareTheQueueAndEachEndsWithItsMarker) {
  FakePeer first("127.61.0.9", lab::answer("Veltrano Basic"));
  FakePeer second("127.61.1.9", lab::answer("Morvik Sensor"));
  ResultsQueue queue;
  std::thread a([&] { scanNetwork("127.61.0", queue); });
  std::thread b([&] { scanNetwork("127.61.1", queue); });
  const auto results = collect(queue, 2);
  a.join();
  b.join();
  ASSERT_EQ(results.size(), 4u);
  EXPECT_EQ(results.back(), kMarker);
  EXPECT_EQ(std::count(results.begin(), results.end(), kMarker), 2);
  EXPECT_NE(
      std::find(results.begin(), results.end(), ScanResult{"127.61.0.9", "Veltrano Basic", ""}),
      results.end());
  EXPECT_NE(
      std::find(results.begin(), results.end(), ScanResult{"127.61.1.9", "Morvik Sensor", ""}),
      results.end());
}

TEST(SweepLab, LeavesNoDescriptorOrThreadBehind) {
  // Counted around the peers too: each serves a connection on a thread of its own, which
  // ends in its own time after the prober has gone. Stopping them waits for those. A
  // first thread comes and goes before counting, since a sanitizer's runtime starts a
  // helper thread of its own with the first thread the process makes.
  std::thread([] {}).join();
  const int fdsBefore = countEntries("/proc/self/fd");
  const int threadsBefore = countEntries("/proc/self/task");
  {
    FakePeer device("127.62.0.5", lab::answer("Veltrano Basic"));
    FakePeer quiet("127.62.0.6", lab::silent());
    ResultsQueue queue;
    std::thread sweeper([&] { scanNetwork("127.62.0", queue); });
    EXPECT_EQ(collect(queue).size(), 2u);
    sweeper.join();
  }
  EXPECT_EQ(countEntries("/proc/self/fd"), fdsBefore);
  EXPECT_EQ(countEntries("/proc/self/task"), threadsBefore);
}

TEST(SweepLab, ProbesHostsItCannotGiveAThreadAndStillEnds) {
  FakePeer inline3("127.63.0.3", lab::answer("Veltrano Basic"));
  FakePeer threaded4("127.63.0.4", lab::answer("Morvik Sensor"));
  ResultsQueue queue;
  int started = 0;
  const ThreadStarter everyOtherFails = [&started](std::function<void()> body) {
    return (started++ % 2 == 0) ? Thread::start(std::move(body)) : std::nullopt;
  };
  std::thread sweeper([&] { scanNetwork("127.63.0", queue, everyOtherFails, nullptr); });
  const auto results = collect(queue);
  sweeper.join();
  ASSERT_EQ(results.size(), 3u);
  EXPECT_EQ(results.back(), kMarker);
  EXPECT_EQ(started, 254);
}

}  // namespace

namespace {

TEST(SweepLab, ReportsEachFinishedProbeBeforeTheMarker) {
  std::mutex mutex;
  std::vector<int> reported;
  ResultsQueue queue;
  const ProbeProgress progress = [&](int finished) {
    std::lock_guard lock(mutex);
    reported.push_back(finished);
  };
  std::thread sweeper([&] { scanNetwork("127.64.0", queue, &Thread::start, progress); });
  queue.take();
  {
    std::lock_guard lock(mutex);
    std::sort(reported.begin(), reported.end());
    ASSERT_EQ(reported.size(), 254u);
    for (int i = 0; i < 254; ++i) EXPECT_EQ(reported[static_cast<std::size_t>(i)], i + 1);
  }
  sweeper.join();
}

}  // namespace
