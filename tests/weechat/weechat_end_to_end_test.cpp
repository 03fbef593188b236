// The plug-in inside a real weechat-headless, connected to a real ngircd on loopback, with the
// Quizzle module playing against a scripted trivia bot in the channel.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/irc/ngircd_server.h"
#include "support/plugin_sandbox.h"
#include "support/typed_line_cases.h"
#include "weechat_session.h"

namespace quizzle::weechat::testing {
namespace {

using namespace std::chrono_literals;
using chathost::TriviaRound;
using Clock = std::chrono::steady_clock;

#if defined(QUIZZLE_WEECHAT_END_TO_END) && defined(QUIZZLE_MODULE_PATH)

const TriviaRound Known{true, "What is two plus two?", "Four"};
const TriviaRound Unknown{false, "Capital of Peru?", "Lima"};

std::string FileLines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string text, line;
  while (std::getline(in, line)) text += line + "\n";
  return text;
}

// How many threads the process runs, and whether a file of that name is mapped into it.
std::size_t ThreadCount(int pid) {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task"))
    ++count;
  return count;
}
bool Maps(int pid, const std::string& fileName) {
  return FileLines("/proc/" + std::to_string(pid) + "/maps").find("/" + fileName + "\n") != std::string::npos;
}

class WeechatEndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server_.Listening()) << "ngircd did not start:\n" << server_.Output();
    module_ = sandbox_.InstallModule(QUIZZLE_MODULE_PATH);
    sandbox_.WriteTriviaFile("Test.dat", "What is two plus two?|Four\r\n");
    bot_ = std::make_unique<ScriptedBot>(server_.Port(), "TriviaBot");
    ASSERT_EQ(bot_->StartFailure(), std::nullopt);
    weechat_ = std::make_unique<WeechatSession>(sandbox_.Root() / "weechat", server_.Port(), "Quizzle",
                                                sandbox_.Environment());
    ASSERT_EQ(weechat_->StartFailure(), std::nullopt);
    ASSERT_TRUE(bot_->SeesJoin("Quizzle", 10s)) << "WeeChat did not join:\n" << weechat_->Output();
    threadsBefore_ = ThreadCount(weechat_->Pid());
  }

  // Loads the WeeChat plug-in, chooses the channel and loads Quizzle with its answer file and
  // `times`; true once Quizzle has said it loaded the file.
  void StartQuizzle(const std::string& times) {
    weechat_->Type(CoreBuffer, std::string("/plugin load ") + QUIZZLE_WEECHAT_PLUGIN_PATH);
    weechat_->Type(ChannelBuffer, "/quizzle channels add");
    weechat_->Type(ChannelBuffer, "/quizzle load " + module_.string());
    weechat_->Type(ChannelBuffer, "/loadanswer Test.dat");
    weechat_->Type(ChannelBuffer, "/times " + times);
    ASSERT_TRUE(weechat_->WaitForLog(ChannelBuffer, "Quizzle Now Loaded: Test.dat", 10s))
        << "channel log:\n" << weechat_->Log(ChannelBuffer) << "core log:\n" << weechat_->Log(CoreBuffer);
  }

  quizzle::testing::PluginSandbox sandbox_;
  quizzle::testing::NgircdServer server_{NGIRCD_PATH};
  std::filesystem::path module_;
  std::unique_ptr<ScriptedBot> bot_;
  std::unique_ptr<WeechatSession> weechat_;
  std::size_t threadsBefore_ = 0;
};

TEST_F(WeechatEndToEndTest, AnswersAfterItsDelayAndLearnsWhatItMissed) {
  StartQuizzle("250 250 1 1 0 0");  // 250 ms a letter of the answer: a second for "four"
  auto asked = Clock::now();
  bot_->Ask(Known, 1);
  EXPECT_EQ(bot_->NextLineFrom("Quizzle", 5s), "four");
  EXPECT_GE(Clock::now() - asked, 1s) << "answered before its typing delay";
  // Its chat line and its answer (as the user's own line) are in the channel's buffer; the
  // profile is the server's name.
  for (const char* line : {"\tQuestion : What is two plus two?", "Quizzle\tfour", "switched to profile local"})
    EXPECT_TRUE(weechat_->WaitForLog(ChannelBuffer, line, 2s)) << line << " is not in:\n" << weechat_->Log(ChannelBuffer);

  bot_->Ask(Unknown, 2);
  EXPECT_EQ(bot_->NextLineFrom("Quizzle", 1500ms), std::nullopt) << "answered before knowing it";
  bot_->Reveal(Unknown);
  ASSERT_TRUE(weechat_->WaitForLog(ChannelBuffer, "Answer: Lima", 2s));
  // Learned: asked again as an emote (always answered), it is answered.
  bot_->Ask({true, Unknown.question, Unknown.answer}, 3);
  EXPECT_EQ(bot_->NextLineFrom("Quizzle", 5s), "lima");
  EXPECT_EQ(sandbox_.ReadTriviaFile("Custom.dat"), "Capital of Peru?|Lima\r\n");
}

TEST_F(WeechatEndToEndTest, TakenLinesNeverReachTheServerAndOthersDo) {
  StartQuizzle("0 0 0 0 0 0");
  // No plug-in takes these: WeeChat handles them as typed (unknown commands go to the server).
  weechat_->Type(ChannelBuffer, "hello from the user");
  weechat_->Type(ChannelBuffer, "/nosuchcommand now");
  EXPECT_EQ(bot_->NextLineFrom("Quizzle", 5s), "hello from the user");
  ASSERT_TRUE(weechat_->WaitForLog(CoreBuffer, "sent: nosuchcommand now", 5s)) << weechat_->Log(CoreBuffer);

  const std::string sent = weechat_->Log(CoreBuffer);
  EXPECT_NE(sent.find("sent: PRIVMSG #trivia :hello from the user"), std::string::npos) << sent;
  for (const char* taken : {"loadanswer", "times"})
    EXPECT_EQ(sent.find(std::string("sent: ") + taken), std::string::npos) << taken << " reached the server:\n" << sent;

  // The plug-ins' lines can go to a buffer of their own instead.
  weechat_->Type(ChannelBuffer, "/quizzle output buffer");
  weechat_->Type(ChannelBuffer, "/quizzle menu Quizzle");
  EXPECT_TRUE(weechat_->WaitForLog("quizzle.quizzle", "Current Known Questions: 1", 5s))
      << "quizzle buffer:\n" << weechat_->Log("quizzle.quizzle");
}

// The kit's one rule for typed lines, as the plug-in carries it out in WeeChat: what the plug-ins
// leave goes back to WeeChat as typed (said, or an unknown command, which this WeeChat sends to
// the server as it is).
TEST_F(WeechatEndToEndTest, TypedLinesGoWhereTheRuleSaysForEveryOutcome) {
  using enum hosting::TypedLineFate;
  weechat_->Type(CoreBuffer, std::string("/plugin load ") + QUIZZLE_WEECHAT_PLUGIN_PATH);
  weechat_->Type(ChannelBuffer, "/quizzle channels add");
  weechat_->Type(ChannelBuffer, "/quizzle load " + sandbox_.InstallModule(VERDICT_PLUGIN_PATH).string());
  for (const quizzle::testing::TypedLineCase& row : quizzle::testing::typed_line_case::All)
    if (row.kind != hosting::TypedLineKind::HostCommand) weechat_->Type(ChannelBuffer, row.line);
  weechat_->Type(ChannelBuffer, "decline: the last line");
  ASSERT_TRUE(weechat_->WaitForLog(CoreBuffer, "sent: PRIVMSG #trivia :decline: the last line", 10s))
      << weechat_->Log(CoreBuffer) << weechat_->Log(ChannelBuffer);
  const std::string sent = weechat_->Log(CoreBuffer);
  for (const quizzle::testing::TypedLineCase& row : quizzle::testing::typed_line_case::All) {
    if (row.kind == hosting::TypedLineKind::HostCommand) continue;
    const std::string line(row.line);
    EXPECT_EQ(sent.find("sent: PRIVMSG #trivia :" + line) != std::string::npos, row.fate == Say) << line << ":\n" << sent;
    EXPECT_EQ(sent.find("sent: " + line.substr(1)) != std::string::npos, row.fate == Unknown) << line << ":\n" << sent;
  }
}

TEST_F(WeechatEndToEndTest, AnswersInTheChannelOfEachQuestion) {
  bot_->Join(OtherChannel);
  weechat_->Type("irc.server.local", std::string("/join ") + OtherChannel);
  ASSERT_TRUE(bot_->SeesJoin("Quizzle", 5s));
  StartQuizzle("250 250 1 1 0 0");
  weechat_->Type(CoreBuffer, std::string("/quizzle channels add local.") + OtherChannel);
  ASSERT_TRUE(weechat_->WaitForLog(CoreBuffer, "local.#other: playing here", 2s));
  // The second question comes while Quizzle still types the first answer.
  bot_->Ask(Known, 1, OtherChannel);
  bot_->Ask(Known, 2, Channel);
  EXPECT_EQ(bot_->NextLineFrom("Quizzle", 5s, OtherChannel), "four");
  EXPECT_EQ(bot_->NextLineFrom("Quizzle", 5s, Channel), "four") << weechat_->Log(ChannelBuffer) << "\n"
                                                                << weechat_->Log("irc.local.#other");
}

TEST_F(WeechatEndToEndTest, WeechatStaysLiveWhileQuizzleTypesAndUnloadsPromptly) {
  StartQuizzle("1250 1250 1 1 0 0");  // five seconds for "four"
  const auto asked = Clock::now();
  bot_->Ask(Known, 1);
  ASSERT_TRUE(weechat_->WaitForLog(ChannelBuffer, "Question: What is two plus two?", 2s));
  // While the plug-in sleeps: another line arrives and is shown, a command is answered.
  bot_->Say("meanwhile, another line");
  weechat_->Type(CoreBuffer, "/print still awake");
  EXPECT_TRUE(weechat_->WaitForLog(ChannelBuffer, "meanwhile, another line", 1s));
  EXPECT_TRUE(weechat_->WaitForLog(CoreBuffer, "still awake", 1s));
  EXPECT_LT(Clock::now() - asked, 3s) << "WeeChat waited for the plug-in";
  EXPECT_EQ(bot_->NextLineFrom("Quizzle", 6s), "four");
  EXPECT_GE(Clock::now() - asked, 5s);

  // Unloaded while idle, everything goes: hooks, the apartment thread, both modules.
  const int pid = weechat_->Pid();
  ASSERT_TRUE(Maps(pid, "quizzle.so") && Maps(pid, "Quizzle.so"));
  weechat_->Type(CoreBuffer, "/plugin unload quizzle");
  ASSERT_TRUE(weechat_->WaitForLog(CoreBuffer, "Plugin \"quizzle\" unloaded", 2s)) << weechat_->Log(CoreBuffer);
  EXPECT_FALSE(Maps(pid, "quizzle.so"));
  EXPECT_FALSE(Maps(pid, "Quizzle.so"));
  EXPECT_EQ(ThreadCount(pid), threadsBefore_);
  bot_->Ask(Known, 2);
  EXPECT_EQ(bot_->NextLineFrom("Quizzle", 1500ms), std::nullopt) << "answered after the unload";
}

TEST_F(WeechatEndToEndTest, UnloadWhileQuizzleTypesReturnsAtOnceAndWeechatCarriesOn) {
  StartQuizzle("1250 1250 1 1 0 0");
  bot_->Ask(Known, 1);
  ASSERT_TRUE(weechat_->WaitForLog(ChannelBuffer, "Question: What is two plus two?", 2s));
  const auto unloading = Clock::now();
  weechat_->Type(CoreBuffer, "/plugin unload quizzle");
  ASSERT_TRUE(weechat_->WaitForLog(CoreBuffer, "Plugin \"quizzle\" unloaded", 2s)) << weechat_->Log(CoreBuffer);
  EXPECT_LT(Clock::now() - unloading, 1500ms);
  EXPECT_NE(weechat_->Log(CoreBuffer).find("a plug-in call was still running"), std::string::npos)
      << weechat_->Log(CoreBuffer);
  // The blocked call ends by itself; nothing it causes reaches WeeChat or the channel.
  EXPECT_EQ(bot_->NextLineFrom("Quizzle", 6s), std::nullopt);
  weechat_->Type(CoreBuffer, "/print still running");
  EXPECT_TRUE(weechat_->WaitForLog(CoreBuffer, "still running", 2s)) << weechat_->Output();
  EXPECT_EQ(weechat_->Quit(5s), 0) << weechat_->Output();
}

#else
TEST(WeechatEndToEndTest, NeedsWeechatAndNgircd) {
  GTEST_SKIP() << "needs weechat-headless, ngircd and the Quizzle module (scripts/install-deps installs them), "
                  "and a build without sanitizers (their runtime deadlocks weechat-headless)";
}
#endif

}  // namespace
}  // namespace quizzle::weechat::testing
