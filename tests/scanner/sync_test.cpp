// The rendezvous queue, the limiter and the counter of unfinished work.
#include <atomic>
#include <chrono>
#include <set>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "scanner/limiter.h"
#include "scanner/results_queue.h"
#include "scanner/wait_counter.h"

namespace {

using namespace std::chrono_literals;

// put must block until a take: after 100 ms with no taker the producer still has not returned, and
// only the take lets it go on.
TEST(ResultsQueue, PutReturnsOnlyOnceTheValueIsTaken) {
  ResultsQueue queue;
  std::atomic<bool> putReturned{false};
  std::thread producer([&] {
    queue.put(ScanResult{"10.0.0.1", "Veltrano Basic", ""});
    putReturned = true;
  });
  std::this_thread::sleep_for(100ms);
  EXPECT_FALSE(putReturned);
  EXPECT_EQ(queue.take(), (ScanResult{"10.0.0.1", "Veltrano Basic", ""}));
  producer.join();
  EXPECT_TRUE(putReturned);
}

// 8 producers putting 200 each give 1600 distinct IP strings; a value taken twice would leave the
// set short of 1600, and a lost value would leave the taking loop blocked.
TEST(ResultsQueue, ManyProducersEachValueTakenExactlyOnce) {
  ResultsQueue queue;
  constexpr int kProducers = 8, kEach = 200;
  std::vector<std::thread> producers;
  for (int p = 0; p < kProducers; ++p) {
    producers.emplace_back([&queue, p] {
      for (int i = 0; i < kEach; ++i) queue.put(ScanResult{std::to_string(p * kEach + i), "", ""});
    });
  }
  std::set<std::string> seen;
  for (int i = 0; i < kProducers * kEach; ++i) seen.insert(queue.take().IP);
  for (auto& t : producers) t.join();
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(kProducers * kEach));
}

// The three acquires in the loop must return at once, so a limiter of 3 starts with all three
// slots free; one release is enough to let the fourth in.
TEST(Limiter, BlocksOnlyOnceAllSlotsAreHeld) {
  Limiter limiter(3);
  for (int i = 0; i < 3; ++i) limiter.acquire();  // all three at once, without waiting
  std::atomic<bool> fourthIn{false};
  std::thread fourth([&] {
    limiter.acquire();
    fourthIn = true;
  });
  std::this_thread::sleep_for(100ms);
  EXPECT_FALSE(fourthIn);
  limiter.release();
  fourth.join();
  EXPECT_TRUE(fourthIn);
}

// Each of 20 threads records the highest number inside at once; holding the slot 2 ms makes
// overlap likely, so any admission beyond 3 would show in `most`.
TEST(Limiter, NeverLetsMoreThanItsSlotsInUnderContention) {
  Limiter limiter(3);
  std::atomic<int> inside{0}, most{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < 20; ++i) {
    threads.emplace_back([&] {
      limiter.acquire();
      const int now = ++inside;
      int seen = most.load();
      // compare_exchange_weak reloads `seen` when it fails, so the loop ends once `most` holds a
      // value at least `now`, and `most` only ever rises.
      while (now > seen && !most.compare_exchange_weak(seen, now)) {
      }
      std::this_thread::sleep_for(2ms);
      --inside;
      limiter.release();
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_LE(most.load(), 3);
}

// Run 200 rounds because the order of the last done() against wait()'s return changes from run to
// run.
TEST(WaitCounter, WaitReturnsWhenTheLastTaskIsDoneAndSurvivesImmediateDestruction) {
  // The waiter destroys the counter right after wait() returns; a done() that touched
  // the counter after letting it reach zero would be caught by the sanitizers.
  for (int round = 0; round < 200; ++round) {
    auto counter = std::make_unique<WaitCounter>();
    counter->add(4);
    std::vector<std::thread> tasks;
    // The tasks hold a raw pointer, so reset() below frees the counter while a task may still be
    // inside done().
    for (int i = 0; i < 4; ++i) tasks.emplace_back([c = counter.get()] { c->done(); });
    counter->wait();
    counter.reset();
    for (auto& t : tasks) t.join();
  }
}

}  // namespace
