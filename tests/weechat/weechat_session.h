#pragma once
// The real pieces a test plays Quizzle-in-WeeChat against, beside ngircd (NgircdServer): a
// weechat-headless in a home of its own (driven through its FIFO, watched through its logs), and
// a scripted trivia bot in the channel. Every wait has a time limit.
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "chathost/demo/trivia_bot_lines.h"
#include "support/irc/child_process.h"
#include "support/irc/irc_test_client.h"

namespace quizzle::weechat::testing {

inline constexpr char Channel[] = "#trivia";
// WeeChat's name of the channel's buffer: the server is added as "local".
inline constexpr char ChannelBuffer[] = "irc.local.#trivia";
// A second channel, for the tests that play in two.
inline constexpr char OtherChannel[] = "#other";
inline constexpr char CoreBuffer[] = "core.weechat";
// WeeChat's plug-in autoload setting in a new home: every plug-in but quizzle.
inline constexpr char NoQuizzleAutoload[] = "*,!quizzle";

class WeechatSession {
 public:
  // Starts weechat-headless with its home in `home`, joining `Channel` on the server at `port`
  // as `nick`. `environment` is added to the test's own. A new home loads no quizzle plug-in by
  // itself (NoQuizzleAutoload).
  WeechatSession(const std::filesystem::path& home, std::uint16_t port, std::string_view nick,
                 const std::map<std::string, std::string>& environment);
  ~WeechatSession();

  // Its FIFO is open and it is connecting; else what went wrong.
  std::optional<std::string> StartFailure();
  // The process id (known once started).
  int Pid() const { return pid_; }
  // Adds the server `name` at `port` (plain TCP, joining `Channel`) and connects to it; its
  // channel's buffer is then "irc.NAME.#trivia". StartFailure connects to "local".
  void Connect(std::string_view name, std::uint16_t port);
  // `line` as if typed into `buffer` (a command or text).
  void Type(std::string_view buffer, std::string_view line);
  // What WeeChat logged for `buffer` so far (one "date TAB prefix TAB text" line each).
  std::string Log(std::string_view buffer) const;
  bool WaitForLog(std::string_view buffer, std::string_view text, std::chrono::milliseconds limit) const;
  // What WeeChat printed on its terminal, for failure messages.
  std::string Output() { return process_->Output(); }
  // /quit; the exit code, or -1 when it had to be killed.
  int Quit(std::chrono::milliseconds limit);

 private:
  std::filesystem::path home_;
  std::uint16_t port_;
  std::string nick_;
  std::filesystem::path fifo_;
  int pid_ = 0;
  std::unique_ptr<quizzle::testing::ChildProcess> process_;
};

// A trivia bot of the test's own: joins `Channel`, says and emotes lines, and reads what others
// say there.
class ScriptedBot {
 public:
  ScriptedBot(std::uint16_t port, std::string_view nick);
  // Registered and in the channel; else the reason.
  std::optional<std::string> StartFailure() const { return failure_; }
  bool SeesJoin(std::string_view nick, std::chrono::milliseconds limit);
  void Join(std::string_view channel);
  // Formatted as real bots do: colour and bold around the text.
  void Say(std::string_view text, std::string_view channel = Channel);
  void Emote(std::string_view text, std::string_view channel = Channel);
  // A round's question and its reveal, said or emoted as the round asks.
  void Ask(const chathost::TriviaRound& round, int number, std::string_view channel = Channel);
  void Reveal(const chathost::TriviaRound& round);
  // The text of the next line `nick` says in `channel` (lines elsewhere are skipped); nothing
  // when none came in time.
  std::optional<std::string> NextLineFrom(std::string_view nick, std::chrono::milliseconds limit,
                                          std::string_view channel = Channel);

 private:
  quizzle::testing::IrcTestClient client_;
  std::optional<std::string> failure_;
};

}  // namespace quizzle::weechat::testing
