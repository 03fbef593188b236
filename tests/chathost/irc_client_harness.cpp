/*
 * Runs a client on a background io thread and lets the test thread watch what it reports. The
 * listener's callbacks store events, notices and the final reason under one mutex and signal one
 * condition variable. The waiting methods sleep on that variable with a time limit, so something
 * that never comes fails a test and does not hang it.
 */
#include "irc_client_harness.h"

namespace quizzle::chathost::testing {

void RecordingListener::OnChatEvent(const hosting::ChatEvent& event) {
  std::lock_guard lock(mutex_);
  events_.push_back(event);
  changed_.notify_all();
}

void RecordingListener::OnConnectionNotice(std::string_view text) {
  std::lock_guard lock(mutex_);
  notices_.emplace_back(text);
  changed_.notify_all();
}

void RecordingListener::OnGaveUp(std::string_view reason) {
  std::lock_guard lock(mutex_);
  gaveUp_ = reason;
  changed_.notify_all();
}

std::vector<hosting::ChatEvent> RecordingListener::EventsAfterWaiting(std::size_t count) {
  std::unique_lock lock(mutex_);
  changed_.wait_for(lock, std::chrono::seconds(5), [&] { return events_.size() >= count; });
  return events_;
}

std::optional<std::string> RecordingListener::TakeNotice(std::string_view text, std::chrono::milliseconds limit) {
  std::unique_lock lock(mutex_);
  // One deadline for the whole call: notices that do not match wake the loop but do not extend the
  // wait.
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    while (!notices_.empty()) {
      std::string notice = std::move(notices_.front());
      notices_.pop_front();
      if (notice.find(text) != std::string::npos) return notice;
    }
    // A notice that arrives right at the deadline is still looked at, since the timeout counts
    // only when the queue is empty.
    if (changed_.wait_until(lock, deadline) == std::cv_status::timeout && notices_.empty()) return std::nullopt;
  }
}

bool RecordingListener::HasNotice(std::string_view text) {
  std::lock_guard lock(mutex_);
  for (const std::string& notice : notices_)
    if (notice.find(text) != std::string::npos) return true;
  return false;
}

std::optional<std::string> RecordingListener::GaveUp(std::chrono::milliseconds limit) {
  std::unique_lock lock(mutex_);
  changed_.wait_for(lock, limit, [&] { return gaveUp_.has_value(); });
  return gaveUp_;
}

IrcClientHarness::IrcClientHarness(IrcSettings settings)
    : work_(asio::make_work_guard(io_)), clock_(io_), client_(io_, std::move(settings), listener_, &clock_) {
  // Called directly because no thread runs io_ yet; from the next line on, calls to the client
  // must go through io_.
  client_.Start();
  thread_ = std::thread([this] { io_.run(); });
}

// The order matters: with one thread running io_, Stop is handled before the posted io_.stop(),
// and the join ends all use of the members before they are destroyed.
IrcClientHarness::~IrcClientHarness() {
  asio::post(io_, [this] { client_.Stop("bye"); });
  work_.reset();
  // The client may still be waiting on a server that does not answer; the test is over.
  asio::post(io_, [this] { io_.stop(); });
  thread_.join();
}

}  // namespace quizzle::chathost::testing
