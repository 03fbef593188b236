/*
 * Checks how work is divided into parts and on which threads the parts run. RunRecorded passes
 * RunParts a callback that counts the runs of each part and collects thread ids, and the tests
 * compare that record with and without the ability to start threads.
 */
#include "platform/thread_parts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "support/child_part.h"
#include "support/temp_folder.h"

namespace quizzle::platform {
namespace {

struct PartsRun {
  std::vector<int> runs;  // per part
  std::set<std::thread::id> threads;
};

PartsRun RunRecorded(std::size_t parts) {
  PartsRun run;
  // Sized before any part starts, so at() throws on a part number out of range. The callback
  // refers to these locals, so RunParts must not return before every part has ended.
  run.runs.assign(parts, 0);
  std::mutex guard;
  RunParts(parts, [&](std::size_t part) {
    const std::lock_guard lock(guard);
    ++run.runs.at(part);
    run.threads.insert(std::this_thread::get_id());
  });
  return run;
}

TEST(ThreadParts, EachPartRunsOnceAndTheFirstOnTheCallingThread) {
  for (const std::size_t parts : {0, 1, 2, 4, 7}) {
    const PartsRun run = RunRecorded(parts);
    EXPECT_EQ(run.runs, std::vector<int>(parts, 1)) << parts << " parts";
    // As many ids as parts means no thread took two. An id may be reused once its thread is
    // joined.
    EXPECT_EQ(run.threads.size(), parts) << parts << " parts";
    if (parts > 0) {
      EXPECT_TRUE(run.threads.contains(std::this_thread::get_id())) << parts << " parts";
    }
  }
}

TEST(ThreadParts, WithoutThreadsEveryPartRunsOnTheCallingThread) {
  testing::TempFolder folder;
  testing::RunWithoutNewThreads(folder.path(), [] {
    // The join matters if a thread does start: destroying a joinable std::thread ends the process.
    ASSERT_THROW(std::thread([] {}).join(), std::system_error) << "the limit did not stop threads";
    const PartsRun run = RunRecorded(4);
    EXPECT_EQ(run.runs, std::vector<int>(4, 1));
    EXPECT_EQ(run.threads, std::set{std::this_thread::get_id()});
  });
}

TEST(ThreadParts, AJobIsSplitOnlyWhenLarge) {
  // hardware_concurrency() may return 0 when the count is unknown, hence the lower bound of 1.
  const std::size_t most = std::clamp(std::thread::hardware_concurrency(), 1u, 16u);
  const struct {
    std::size_t count;
    std::size_t parts;
  } cases[] = {{0, 1}, {65'535, 1}, {131'072, std::min<std::size_t>(2, most)}, {10'000'000, most}};
  for (const auto& c : cases) EXPECT_EQ(PartsFor(c.count), c.parts) << c.count << " items";
}

}  // namespace
}  // namespace quizzle::platform
