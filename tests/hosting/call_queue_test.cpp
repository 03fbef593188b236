// The order plug-in calls run in: the user's ahead of waiting channel events, everything else as
// queued; channel events that waited too long, or too many of them, dropped and reported once
// per burst.
#include "hosting/call_queue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quizzle::hosting {
namespace {

using namespace std::chrono_literals;
using Clock = CallQueue::Clock;

class CallQueueTest : public ::testing::Test {
 protected:
  // Queues a call named `name` ("O1", "T2", "H3": its kind, then a number) at `at`.
  void Push(const std::string& name, Clock::duration at = {}) {
    const CallKind kind = name[0] == 'O' ? CallKind::Ordered : name[0] == 'T' ? CallKind::Typed : CallKind::Heard;
    queue_.Push({kind, [this, name] { ran_.push_back(name); }}, start_ + at);
  }
  // Runs what is left at `at`; the names, in the order they ran.
  std::vector<std::string> RunAll(Clock::duration at = {}) {
    while (auto work = queue_.Pop(start_ + at)) (*work)();
    return std::exchange(ran_, {});
  }

  CallQueue queue_{ChannelBound{30s, 3}};
  Clock::time_point start_ = Clock::now();
  std::vector<std::string> ran_;
};

TEST_F(CallQueueTest, TypedCallsGoAheadOfWaitingChannelEventsButNotOfOrderedCalls) {
  const struct {
    std::vector<std::string> queued;
    std::vector<std::string> ran;
  } cases[] = {
      {{"H1", "H2", "T3", "H4", "T5"}, {"T3", "T5", "H1", "H2", "H4"}},
      // An ordered call waits for the events queued before it, and a typed call for it.
      {{"H1", "O2", "T3", "H4"}, {"H1", "O2", "T3", "H4"}},
      {{"O1", "H2", "T3", "O4", "H5"}, {"O1", "T3", "H2", "O4", "H5"}},
  };
  for (const auto& c : cases) {
    for (const std::string& name : c.queued) Push(name);
    EXPECT_EQ(RunAll(), c.ran) << ::testing::PrintToString(c.queued);
  }
}

TEST_F(CallQueueTest, DropsChannelEventsThatWaitedTooLongOrTooManyAndReportsEachBurstOnce) {
  Push("H1");
  Push("H2", 10s);
  Push("T3", 10s);
  // At 35 s only the first event has waited longer than 30 s; the burst is reported once no
  // event waits any more.
  (*queue_.Pop(start_ + 35s))();
  EXPECT_EQ(queue_.TakeSkippedReport(start_ + 35s), 0u) << "H2 still waits";
  EXPECT_EQ(RunAll(35s), (std::vector<std::string>{"T3", "H2"}));
  EXPECT_EQ(queue_.TakeSkippedReport(start_ + 35s), 1u);
  EXPECT_EQ(queue_.TakeSkippedReport(start_ + 35s), 0u) << "reported twice";

  // More than three waiting: the oldest go at once.
  for (const char* name : {"H1", "H2", "H3", "H4", "H5"}) Push(name, 40s);
  EXPECT_EQ(RunAll(40s), (std::vector<std::string>{"H3", "H4", "H5"}));
  EXPECT_EQ(queue_.TakeSkippedReport(start_ + 40s), 2u);
}

// A flood that goes on (five events a second, one run a second) is reported every 30 s, not
// only when it ends, and every event is either run, still waiting, or in a report.
TEST_F(CallQueueTest, ALongBurstIsReportedEveryBoundAndNoEventIsUnaccounted) {
  std::vector<int> reportedAt;
  std::size_t reported = 0;
  for (int second = 0; second < 100; ++second) {
    const auto now = std::chrono::seconds(second);
    for (int i = 0; i < 5; ++i) Push("H", now);
    if (auto work = queue_.Pop(start_ + now)) (*work)();
    if (const std::size_t count = queue_.TakeSkippedReport(start_ + now); count > 0) {
      reportedAt.push_back(second);
      reported += count;
    }
  }
  EXPECT_EQ(reportedAt, (std::vector<int>{30, 61, 92}));
  const std::size_t ran = RunAll(100s).size();  // also those still waiting
  EXPECT_EQ(ran + reported + queue_.TakeSkippedReport(start_ + 100s), 500u);
}

}  // namespace
}  // namespace quizzle::hosting
