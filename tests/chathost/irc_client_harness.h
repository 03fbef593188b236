#pragma once
// An IrcClient on its own io thread, as on the host's, with a manual clock and a listener that
// records what it is told; the test plays the server with a LineServer.
#include <asio/executor_work_guard.hpp>
#include <asio/post.hpp>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <optional>
#include <thread>

#include "chathost/irc_client.h"
#include "manual_clock.h"

namespace quizzle::chathost::testing {

class RecordingListener final : public IrcListener {
 public:
  void OnChatEvent(const hosting::ChatEvent& event) override;
  void OnConnectionNotice(std::string_view text) override;
  void OnGaveUp(std::string_view reason) override;

  std::vector<hosting::ChatEvent> EventsAfterWaiting(std::size_t count);
  // Takes notices in order up to the first that contains `text`; what it took, or nothing when
  // none came in time.
  std::optional<std::string> TakeNotice(std::string_view text,
                                        std::chrono::milliseconds limit = std::chrono::seconds(5));
  // Whether a notice not taken yet contains `text`.
  bool HasNotice(std::string_view text);
  std::optional<std::string> GaveUp(std::chrono::milliseconds limit = std::chrono::seconds(5));

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<hosting::ChatEvent> events_;
  std::deque<std::string> notices_;
  std::optional<std::string> gaveUp_;
};

class IrcClientHarness {
 public:
  // `settings` as given; a test sets the server's address and port.
  explicit IrcClientHarness(IrcSettings settings);
  ~IrcClientHarness();

  // Runs `call` on the client's thread and returns its result.
  template <typename Call>
  auto OnClientThread(Call call) {
    auto task = std::make_shared<std::packaged_task<decltype(call())()>>(std::move(call));
    auto result = task->get_future();
    asio::post(io_, [task] { (*task)(); });
    return result.get();
  }
  bool Send(std::string_view text) {
    return OnClientThread([this, text] { return client_.SendLine(text, false); });
  }
  void Advance(IrcClock::Duration length) { clock_.Advance(length); }

  // Only on the client's thread.
  IrcClient& Client() { return client_; }
  ManualClock& Clock() { return clock_; }
  RecordingListener& Listener() { return listener_; }

 private:
  asio::io_context io_;
  asio::executor_work_guard<asio::io_context::executor_type> work_;
  ManualClock clock_;
  RecordingListener listener_;
  IrcClient client_;
  std::thread thread_;
};

}  // namespace quizzle::chathost::testing
