// The plug-in inside a real weechat-headless, connected to a real ngircd on loopback, with the
// Quizzle module playing against a scripted trivia bot in the channel.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "support/irc/ngircd_server.h"
#include "support/plugin_sandbox.h"
#include "support/question_flood.h"
#include "support/typed_line_cases.h"
#include "support/wait_until.h"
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

// The file's bytes; "" when it is missing.
std::string FileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// How many threads the process runs, and whether a file of that name is mapped into it.
std::size_t ThreadCount(int pid) {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& task :
       std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task"))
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
    weechat_ = std::make_unique<WeechatSession>(Home(), server_.Port(), "Quizzle", sandbox_.Environment());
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
        << "channel log:\n"
        << weechat_->Log(ChannelBuffer) << "core log:\n"
        << weechat_->Log(CoreBuffer);
  }

  // Quits WeeChat (unless it has quit) and starts it again in the same home, with fresh logs.
  void RestartWeechat() {
    ASSERT_EQ(weechat_->Quit(5s), 0) << weechat_->Output();
    weechat_.reset();
    std::filesystem::remove_all(Home() / "logs");
    weechat_ = std::make_unique<WeechatSession>(Home(), server_.Port(), "Quizzle", sandbox_.Environment());
    ASSERT_EQ(weechat_->StartFailure(), std::nullopt);
    ASSERT_TRUE(bot_->SeesJoin("Quizzle", 10s)) << "WeeChat did not join again:\n" << weechat_->Output();
  }
  // What WeeChat logged in every buffer.
  std::string Shown() const {
    std::string shown;
    for (const auto& log : std::filesystem::directory_iterator(Home() / "logs"))
      shown += "== " + log.path().filename().string() + "\n" + FileBytes(log.path());
    return shown;
  }

  // The pairs learned, in WeeChat's own data folder.
  std::string LearnedPairs() const { return FileBytes(Home() / "quizzle" / "Trivia" / "Custom.dat"); }
  std::filesystem::path Home() const { return sandbox_.Root() / "weechat"; }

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
    EXPECT_TRUE(weechat_->WaitForLog(ChannelBuffer, line, 2s)) << line << " is not in:\n"
                                                               << weechat_->Log(ChannelBuffer);

  bot_->Ask(Unknown, 2);
  EXPECT_EQ(bot_->NextLineFrom("Quizzle", 1500ms), std::nullopt) << "answered before knowing it";
  bot_->Reveal(Unknown);
  ASSERT_TRUE(weechat_->WaitForLog(ChannelBuffer, "Answer: Lima", 2s));
  // Learned: asked again as an emote (always answered), it is answered.
  bot_->Ask({true, Unknown.question, Unknown.answer}, 3);
  EXPECT_EQ(bot_->NextLineFrom("Quizzle", 5s), "lima");
  EXPECT_EQ(LearnedPairs(), "Capital of Peru?|Lima\r\n") << Shown();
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

  // /help quizzle lists the commands a player types, beside the plug-in's own.
  weechat_->Type(CoreBuffer, "/help quizzle");
  for (const char* typed : {"/loadanswer FILE: ", "/stopanswer: ", "/times A1 A2 B1 B2 C1 C2: ", "/triviabot NAME"})
    EXPECT_TRUE(weechat_->WaitForLog(CoreBuffer, typed, 2s)) << typed << " is not in:\n" << weechat_->Log(CoreBuffer);

  // The plug-ins' lines can go to a buffer of their own instead.
  weechat_->Type(ChannelBuffer, "/quizzle output buffer");
  weechat_->Type(ChannelBuffer, "/quizzle menu Quizzle");
  EXPECT_TRUE(weechat_->WaitForLog("quizzle.quizzle", "Current Known Questions: 1", 5s))
      << "quizzle buffer:\n"
      << weechat_->Log("quizzle.quizzle");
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
    EXPECT_EQ(sent.find("sent: PRIVMSG #trivia :" + line) != std::string::npos, row.fate == Say) << line << ":\n"
                                                                                                 << sent;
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
  // Each channel plays with its own plug-ins, and so loads its answers; #other answers at once.
  weechat_->Type("irc.local.#other", "/loadanswer Test.dat");
  weechat_->Type("irc.local.#other", "/times 0 0 0 0 0 0");
  ASSERT_TRUE(weechat_->WaitForLog("irc.local.#other", "Quizzle Now Loaded: Test.dat", 5s));
  // The second question comes while Quizzle still types the first answer, and is answered first.
  bot_->Ask(Known, 1, Channel);
  ASSERT_TRUE(weechat_->WaitForLog(ChannelBuffer, "Question : What is two plus two?", 2s));
  bot_->Ask(Known, 2, OtherChannel);
  EXPECT_EQ(bot_->NextLineFrom("Quizzle", 5s, OtherChannel), "four");
  EXPECT_EQ(bot_->NextLineFrom("Quizzle", 5s, Channel), "four") << weechat_->Log(ChannelBuffer) << "\n"
                                                                << weechat_->Log("irc.local.#other");
}

// Two servers, each with a channel #trivia and a bot TriviaBot in it: each channel plays with
// Quizzle objects of its own, so it learns exactly its own pairs, never one question with the
// other server's answer, and neither channel waits while the other's answer is being typed.
TEST_F(WeechatEndToEndTest, TwoChannelsOnTwoServersEachLearnExactlyTheirOwnPairs) {
  quizzle::testing::NgircdServer secondServer(NGIRCD_PATH);
  ASSERT_TRUE(secondServer.Listening()) << secondServer.Output();
  ScriptedBot secondBot(secondServer.Port(), "TriviaBot");
  ASSERT_EQ(secondBot.StartFailure(), std::nullopt);
  weechat_->Connect("second", secondServer.Port());
  ASSERT_TRUE(secondBot.SeesJoin("Quizzle", 10s)) << weechat_->Output();
  const std::string secondBuffer = "irc.second.#trivia";
  weechat_->Type(CoreBuffer, std::string("/plugin load ") + QUIZZLE_WEECHAT_PLUGIN_PATH);
  weechat_->Type(CoreBuffer, "/quizzle channels add local.#trivia second.#trivia");
  weechat_->Type(CoreBuffer, "/quizzle load " + module_.string());
  for (const std::string& buffer : {std::string(ChannelBuffer), secondBuffer}) {
    weechat_->Type(buffer, "/loadanswer Test.dat");
    weechat_->Type(buffer, "/times 1000 1000 1 1 0 0");  // four seconds for "four"
    ASSERT_TRUE(weechat_->WaitForLog(buffer, "Quizzle Now Loaded: Test.dat", 10s)) << weechat_->Log(buffer);
  }

  const auto asked = Clock::now();
  bot_->Ask(Known, 1);
  secondBot.Ask(Known, 1);
  EXPECT_EQ(bot_->NextLineFrom("Quizzle", 8s), "four");
  EXPECT_EQ(secondBot.NextLineFrom("Quizzle", 8s), "four");
  // Four seconds each: one after the other would take eight.
  EXPECT_LT(Clock::now() - asked, 6500ms) << "one channel waited while the other's answer was typed";
  for (const std::string& buffer : {std::string(ChannelBuffer), secondBuffer})
    weechat_->Type(buffer, "/times 0 0 0 0 0 0");

  // Each server's question is pending while the other's is asked and revealed.
  const TriviaRound here{false, "Capital of Peru?", "Lima"}, there{false, "Largest ocean?", "Pacific"};
  bot_->Ask(here, 2);
  ASSERT_TRUE(weechat_->WaitForLog(ChannelBuffer, here.question, 2s));
  secondBot.Ask(there, 2);
  ASSERT_TRUE(weechat_->WaitForLog(secondBuffer, there.question, 2s));
  bot_->Reveal(here);
  ASSERT_TRUE(weechat_->WaitForLog(ChannelBuffer, "Answer: Lima", 2s));
  secondBot.Reveal(there);
  ASSERT_TRUE(weechat_->WaitForLog(secondBuffer, "Answer: Pacific", 2s));
  ASSERT_TRUE(quizzle::testing::WaitUntil([&] { return LearnedPairs().size() >= 44; }, 2s)) << LearnedPairs();
  const std::string learned = LearnedPairs();
  EXPECT_TRUE(learned == "Capital of Peru?|Lima\r\nLargest ocean?|Pacific\r\n" ||
              learned == "Largest ocean?|Pacific\r\nCapital of Peru?|Lima\r\n")
      << learned;

  // Asked again as emotes (always answered when known): each knows its own pair, not the other's.
  bot_->Ask({true, there.question, there.answer}, 3);
  EXPECT_EQ(bot_->NextLineFrom("Quizzle", 1500ms), std::nullopt) << "learned on the other server";
  bot_->Ask({true, here.question, here.answer}, 4);
  EXPECT_EQ(bot_->NextLineFrom("Quizzle", 5s), "lima");
  secondBot.Ask({true, there.question, there.answer}, 3);
  EXPECT_EQ(secondBot.NextLineFrom("Quizzle", 5s), "pacific") << weechat_->Log(secondBuffer);
}

// The channel's answer file is remembered in WeeChat's configuration: after a restart Quizzle
// loads it again by itself and answers with nothing typed. A file gone by the next restart is
// told about once, and not tried again and again.
TEST_F(WeechatEndToEndTest, RestartLoadsTheChannelsAnswerFileAgainWithNothingTyped) {
  StartQuizzle("250 250 1 1 0 0");
  // The next WeeChat loads the plug-in itself, from its own plug-in folder (which comes before the
  // system's).
  std::filesystem::create_directories(Home() / "plugins");
  std::filesystem::create_symlink(QUIZZLE_WEECHAT_PLUGIN_PATH, Home() / "plugins" / "quizzle.so");
  ASSERT_EQ(weechat_->Quit(5s), 0) << weechat_->Output();
  std::string settings = FileBytes(Home() / "weechat.conf");
  const std::string autoload = std::string("autoload = \"") + NoQuizzleAutoload + "\"";
  ASSERT_NE(settings.find(autoload), std::string::npos) << settings;
  settings.replace(settings.find(autoload), autoload.size(), "autoload = \"*\"");
  std::ofstream(Home() / "weechat.conf", std::ios::trunc) << settings;
  RestartWeechat();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(quizzle::testing::WaitUntil(
      [&] { return Shown().find("Quizzle Now Loaded: Test.dat") != std::string::npos; }, 5s))
      << Shown();
  bot_->Ask(Known, 1);
  EXPECT_EQ(bot_->NextLineFrom("Quizzle", 5s), "four") << Shown();

  std::filesystem::remove(sandbox_.TriviaFolder() / "Test.dat");
  RestartWeechat();
  ASSERT_FALSE(HasFatalFailure());
  const std::string told = "could not be loaded again";
  ASSERT_TRUE(quizzle::testing::WaitUntil([&] { return Shown().find(told) != std::string::npos; }, 5s)) << Shown();
  std::this_thread::sleep_for(1s);
  const std::string shown = Shown();
  EXPECT_EQ(shown.find(told), shown.rfind(told)) << "told more than once:\n" << shown;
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

// A flood of 100 questions Quizzle knows, answered with its default typing delays (given here as
// /times, since the test's start types some): the user's own line still reaches the server within
// seconds, ahead of the questions still waiting. It waits for the answer Quizzle is typing, then
// for WeeChat's own anti-flood spacing of 2 s behind the answer before it: about 6 s.
TEST_F(WeechatEndToEndTest, TheUsersLineOvertakesAFloodOfKnownQuestions) {
  sandbox_.WriteTriviaFile("Test.dat", quizzle::testing::FloodAnswerFile());
  StartQuizzle("160 185 4 7 63 80");
  for (int n = 1; n <= quizzle::testing::FloodQuestions; ++n)
    bot_->Ask({false, quizzle::testing::FloodQuestion(n), ""}, n);
  ASSERT_TRUE(weechat_->WaitForLog(ChannelBuffer, "Q #100: ", 10s)) << weechat_->Log(ChannelBuffer);
  const auto typed = Clock::now();
  weechat_->Type(ChannelBuffer, "hello everyone");
  const bool heard =
      quizzle::testing::WaitUntil([&] { return bot_->NextLineFrom("Quizzle", 1s) == "hello everyone"; }, 15s, 0ms);
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - typed);
  ASSERT_TRUE(heard) << "the user's line never came:\n" << weechat_->Log(ChannelBuffer);
  RecordProperty("users_line_ms", std::to_string(took.count()));
  EXPECT_LT(took, 10s) << "the user's line took " << took.count() << " ms";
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
