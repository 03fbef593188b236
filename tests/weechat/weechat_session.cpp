#include "weechat_session.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>

#include "support/wait_until.h"

namespace quizzle::weechat::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using quizzle::testing::ChildProcess;
using quizzle::testing::WaitUntil;

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

WeechatSession::WeechatSession(const fs::path& home, std::uint16_t port, std::string_view nick,
                               const std::map<std::string, std::string>& environment)
    : home_(home), port_(port), nick_(nick) {
  // A quizzle plug-in installed on this machine (the package) is never loaded by itself: the tests
  // load the one built, by its path.
  if (!fs::exists(home / "weechat.conf")) {
    fs::create_directories(home);
    std::ofstream(home / "weechat.conf") << "[plugin]\nautoload = \"" << NoQuizzleAutoload << "\"\n";
  }
  // Logs are written at once; the rest comes through the FIFO, which expands nothing.
  process_ = std::make_unique<ChildProcess>(
      std::vector<std::string>{WEECHAT_HEADLESS_PATH, "--dir", home.string(), "-r", "/set logger.file.flush_delay 0"},
      environment);
}

WeechatSession::~WeechatSession() {
  if (Quit(5s) != 0) process_->Terminate();
}

std::optional<std::string> WeechatSession::StartFailure() {
  // The FIFO plug-in names its pipe after the process: weechat_fifo_PID.
  const auto found = [&] {
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(home_, ignored)) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with("weechat_fifo_") && entry.is_fifo(ignored)) {
        fifo_ = entry.path();
        pid_ = std::stoi(name.substr(std::string_view("weechat_fifo_").size()));
        return true;
      }
    }
    return false;
  };
  if (!WaitUntil(found, 10s)) return "weechat-headless opened no FIFO:\n" + process_->Output();
  // Every line WeeChat sends to the server is logged in the core buffer (a trigger on the IRC
  // plug-in's outgoing signal), and unknown commands go to the server as they are, so a typed
  // line that the plug-in failed to take would show there. The server is plain TCP.
  Type(CoreBuffer, "/set irc.network.send_unknown_commands on");
  Type(CoreBuffer, "/trigger add sent signal *,irc_out1_* \"\" \"\" \"/print -core sent: ${tg_signal_data}\"");
  Connect("local", port_);
  return std::nullopt;
}

void WeechatSession::Connect(std::string_view name, std::uint16_t port) {
  // A server WeeChat kept from an earlier run is there already: adding it again changes nothing.
  Type(CoreBuffer, "/server add " + std::string(name) + " 127.0.0.1/" + std::to_string(port) +
                       " -notls -nicks=" + nick_ + " -autojoin=" + Channel);
  Type(CoreBuffer, "/connect " + std::string(name));
}

void WeechatSession::Type(std::string_view buffer, std::string_view line) {
  // Without blocking: a WeeChat that has gone has no reader on its FIFO.
  const int fd = ::open(fifo_.c_str(), O_WRONLY | O_NONBLOCK);
  if (fd < 0) return;
  const std::string text = std::string(buffer) + " *" + std::string(line) + "\n";
  if (::write(fd, text.data(), text.size()) < 0) {
  }
  ::close(fd);
}

std::string WeechatSession::Log(std::string_view buffer) const {
  return ReadFile(home_ / "logs" / (std::string(buffer) + ".weechatlog"));
}

bool WeechatSession::WaitForLog(std::string_view buffer, std::string_view text, std::chrono::milliseconds limit) const {
  return WaitUntil([&] { return Log(buffer).find(text) != std::string::npos; }, limit);
}

int WeechatSession::Quit(std::chrono::milliseconds limit) {
  if (!fifo_.empty() && fs::is_fifo(fifo_)) Type(CoreBuffer, "/quit");
  return process_->Wait(limit);
}

ScriptedBot::ScriptedBot(std::uint16_t port, std::string_view nick) : client_(port, std::string(nick)) {
  if (!client_.Registered()) failure_ = "the bot got no welcome";
  else if (!client_.Join(Channel)) failure_ = "the bot did not join";
}

bool ScriptedBot::SeesJoin(std::string_view nick, std::chrono::milliseconds limit) {
  // Other lines of that nick (the QUIT of a WeeChat that was restarted) are passed over.
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (const auto line = client_.NextLineStartingWith(
             ":" + std::string(nick) + "!",
             std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()))) {
    if (line->find(" JOIN ") != std::string::npos) return true;
  }
  return false;
}

void ScriptedBot::Join(std::string_view channel) { client_.Send("JOIN " + std::string(channel)); }

void ScriptedBot::Say(std::string_view text, std::string_view channel) {
  client_.Say(channel, "\x03"
                       "12\x02" +
                           std::string(text) + "\x0f");
}

void ScriptedBot::Emote(std::string_view text, std::string_view channel) {
  client_.Emote(channel, "\x03"
                         "04" +
                             std::string(text));
}

void ScriptedBot::Ask(const chathost::TriviaRound& round, int number, std::string_view channel) {
  const std::string line = chathost::AskLine(round, number);
  round.emote ? Emote(line, channel) : Say(line, channel);
}

void ScriptedBot::Reveal(const chathost::TriviaRound& round) {
  round.emote ? Emote(chathost::RevealLine(round)) : Say(chathost::RevealLine(round));
}

std::optional<std::string> ScriptedBot::NextLineFrom(std::string_view nick, std::chrono::milliseconds limit,
                                                     std::string_view channel) {
  return client_.NextMessage(nick, channel, limit);
}

}  // namespace quizzle::weechat::testing
