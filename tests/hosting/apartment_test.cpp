// The plug-in apartment and the fd waker: work runs in order on one thread of its own, the host's
// side is woken through a file descriptor, and ending never waits longer than it is told to.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>

#include <atomic>
#include <cstring>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "hosting/apartment.h"
#include "hosting/fd_waker.h"

namespace quizzle::hosting {
namespace {

using namespace std::chrono_literals;

bool Readable(int fd) {
  pollfd entry{fd, POLLIN, 0};
  return ::poll(&entry, 1, 0) == 1;
}

TEST(ApartmentTest, RunsWorkInOrderOnOneThreadOfItsOwnWhileThePosterGoesOn) {
  Apartment apartment;
  std::promise<void> gate;
  std::shared_future<void> opened = gate.get_future().share();
  std::mutex mutex;
  std::vector<int> order;
  std::vector<std::thread::id> threads;
  // The first piece blocks like a plug-in in its typing delay; posting must not wait for it.
  apartment.Post([opened] { opened.wait(); });
  const auto posting = std::chrono::steady_clock::now();
  for (int i = 0; i < 50; ++i) {
    ASSERT_TRUE(apartment.Post([&, i] {
      std::lock_guard lock(mutex);
      order.push_back(i);
      threads.push_back(std::this_thread::get_id());
    }));
  }
  EXPECT_LT(std::chrono::steady_clock::now() - posting, 1s) << "posting waited for the blocked work";
  gate.set_value();
  apartment.WaitIdle();
  std::vector<int> expected(50);
  for (int i = 0; i < 50; ++i) expected[i] = i;
  EXPECT_EQ(order, expected);
  for (const std::thread::id thread : threads) {
    EXPECT_EQ(thread, threads.front());
    EXPECT_NE(thread, std::this_thread::get_id());
  }
}

TEST(ApartmentTest, ShutdownDropsWorkNotStartedRunsTheLastPieceAndRefusesMore) {
  Apartment apartment;
  std::promise<void> gate;
  std::shared_future<void> opened = gate.get_future().share();
  std::atomic<bool> droppedRan = false, lastRan = false;
  std::promise<void> started;
  apartment.Post([opened, &started] {
    started.set_value();
    opened.wait();
  });
  apartment.Post([&] { droppedRan = true; });
  started.get_future().wait();
  apartment.BeginShutdown([&] { lastRan = true; });
  EXPECT_FALSE(apartment.Post([&] { droppedRan = true; }));
  gate.set_value();
  EXPECT_TRUE(apartment.FinishShutdown(5s));
  EXPECT_FALSE(droppedRan);
  EXPECT_TRUE(lastRan);
}

// Channel events still waiting when a long call ends, longer than the bound, are dropped and
// reported once, before the apartment is idle: a host waiting for it sees the report too.
TEST(ApartmentTest, ChannelEventsThatWaitedTooLongAreDroppedAndReportedOnce) {
  std::vector<std::size_t> reports;
  Apartment apartment(ChannelBound{50ms, 1000}, [&](std::size_t count) { reports.push_back(count); });
  std::promise<void> gate;
  std::shared_future<void> opened = gate.get_future().share();
  std::atomic<int> ran = 0;
  apartment.Post([opened] { opened.wait(); });
  for (int i = 0; i < 5; ++i) apartment.Post([&] { ++ran; }, CallKind::Heard);
  apartment.Post([&] { ++ran; }, CallKind::Typed);
  std::this_thread::sleep_for(100ms);
  gate.set_value();
  apartment.WaitIdle();
  EXPECT_EQ(ran, 1) << "only the typed call runs";
  EXPECT_EQ(reports, std::vector<std::size_t>{5});
}

// A call that cannot be interrupted: ending waits the limit and no longer, and what the blocked
// work would have been followed by (the releases) never runs, not even once the call returns.
TEST(ApartmentTest, ShutdownLeavesABlockedCallBehindAfterTheLimit) {
  std::promise<void> gate;
  std::shared_future<void> opened = gate.get_future().share();
  std::atomic<bool> returned = false, lastRan = false;
  {
    Apartment apartment;
    std::promise<void> started;
    apartment.Post([opened, &returned, &started] {
      started.set_value();
      opened.wait();
      returned = true;
    });
    started.get_future().wait();
    apartment.BeginShutdown([&] { lastRan = true; });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(apartment.FinishShutdown(100ms));
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, 100ms);
    EXPECT_LT(waited, 1s);
    EXPECT_FALSE(apartment.FinishShutdown(100ms)) << "a second call gives the same answer";
  }
  gate.set_value();
  for (int i = 0; i < 200 && !returned; ++i) std::this_thread::sleep_for(5ms);
  ASSERT_TRUE(returned);
  std::this_thread::sleep_for(50ms);
  EXPECT_FALSE(lastRan);
}

// Signals are the host's: the apartment thread takes none (a host that has not blocked them yet,
// like ZNC loading its modules, would otherwise lose a SIGTERM to it), and its creator's own mask
// is left as it was.
TEST(ApartmentTest, TheThreadBlocksEverySignalAndLeavesItsCreatorsMaskAlone) {
  sigset_t creatorMask, apartmentMask, creatorAfter;
  std::thread creator([&] {
    sigset_t onlyUsr2;
    ::sigemptyset(&onlyUsr2);
    ::sigaddset(&onlyUsr2, SIGUSR2);
    ::pthread_sigmask(SIG_SETMASK, &onlyUsr2, nullptr);
    Apartment apartment;
    apartment.Post([&] { ::pthread_sigmask(SIG_BLOCK, nullptr, &apartmentMask); });
    apartment.WaitIdle();
    ::pthread_sigmask(SIG_BLOCK, nullptr, &creatorAfter);
    creatorMask = onlyUsr2;
  });
  creator.join();
  for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGPIPE, SIGCHLD, SIGUSR1, SIGUSR2, SIGALRM})
    EXPECT_EQ(::sigismember(&apartmentMask, signal), 1) << "the apartment thread takes " << ::strsignal(signal);
  for (int signal = 1; signal < NSIG; ++signal)
    EXPECT_EQ(::sigismember(&creatorAfter, signal), ::sigismember(&creatorMask, signal))
        << "the creator's mask changed for " << ::strsignal(signal);
}

TEST(FdWakerTest, PostedWorkMakesTheFdReadableAndDrainRunsItInOrderOnTheDrainingThread) {
  FdWaker waker;
  EXPECT_FALSE(Readable(waker.Fd()));
  std::vector<int> ran;
  std::vector<std::thread::id> threads;
  std::thread poster([&] {
    for (int i = 0; i < 3; ++i)
      waker.Post([&, i] {
        ran.push_back(i);
        threads.push_back(std::this_thread::get_id());
      });
  });
  poster.join();
  EXPECT_TRUE(Readable(waker.Fd()));
  // Work posted while draining runs in the same Drain.
  waker.Post([&] { waker.Post([&] { ran.push_back(99); }); });
  EXPECT_EQ(waker.Drain(), 5u);
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 99}));
  for (const std::thread::id thread : threads) EXPECT_EQ(thread, std::this_thread::get_id());
  EXPECT_FALSE(Readable(waker.Fd()));
  EXPECT_EQ(waker.Drain(), 0u);
}

}  // namespace
}  // namespace quizzle::hosting
