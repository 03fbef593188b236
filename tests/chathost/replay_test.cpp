// chathost --replay against real plug-in modules: the host's side of every operation, seen as
// the effect lines a replay prints.
#include <gtest/gtest.h>

#include "support/irc/child_process.h"
#include "support/plugin_sandbox.h"
#include "support/typed_line_cases.h"

namespace quizzle::chathost {
namespace {

using quizzle::testing::PluginSandbox;

// Each test runs the chathost program as a child process, feeds it a transcript and checks what it
// printed. GoogleTest builds a new fixture for each test, so each has a sandbox object of its own
// and starts without the modules another test installed.
class ReplayTest : public ::testing::Test {
 protected:
  // The `-` after --replay goes with handing the transcript to RunToEnd as the child's input, so
  // no transcript file is needed. Install the module in sandbox_ first: the child runs with that
  // sandbox's environment. Extra options follow the fixed arguments.
  quizzle::testing::Finished Replay(const std::filesystem::path& module, std::string_view transcript,
                                    const std::vector<std::string>& options = {}) {
    std::vector<std::string> argv{CHATHOST_PATH, "--plugin", module.string(), "--replay", "-"};
    argv.insert(argv.end(), options.begin(), options.end());
    return quizzle::testing::RunToEnd(argv, sandbox_.Environment(), transcript);
  }
  PluginSandbox sandbox_;
};

// A failing call must cost no more than its error line. `start` alone accounts for the first four
// errors, one for each call made while loading; `hello` is still sent after MessageSend fails, and
// /quit still ends the replay, which is why the last transcript line leaves no trace.
TEST_F(ReplayTest, ShowsEveryFailureOfAPluginThatFailsEveryCallAndGoesOn) {
  const auto module = sandbox_.InstallModule(FAILING_PLUGIN_PATH);
  const auto result = Replay(module, "start\n"
                                     "type hello\n"
                                     "talk Bot|Q #1: anything\n"
                                     "menu Quizzle\n"
                                     "profile Second\n"
                                     "type /quit\n"
                                     "type never seen\n");
  EXPECT_EQ(result.exitCode, 0);
  // The whole output is compared, so an additional, missing or reordered line fails the test. The
  // menu notice stands between the MessageReceive and second ProfileSwitch errors because
  // AddToUserMenu and AddToPluginsMenu both failed, leaving no entry called Quizzle to choose.
  EXPECT_EQ(result.output, "error 5 RunPlugin: FailingPlugin refuses RunPlugin\n"
                           "error 5 AddToUserMenu: FailingPlugin refuses AddToUserMenu\n"
                           "error 5 AddToPluginsMenu: FailingPlugin refuses AddToPluginsMenu\n"
                           "error 5 ProfileSwitch: FailingPlugin refuses ProfileSwitch\n"
                           "error 5 MessageSend: FailingPlugin refuses MessageSend\n"
                           "send hello\n"
                           "error 5 MessageReceive: FailingPlugin refuses MessageReceive\n"
                           "notice No plug-in has the menu entry Quizzle\n"
                           "error 5 ProfileSwitch: FailingPlugin refuses ProfileSwitch\n"
                           "error 5 MessageSend: FailingPlugin refuses MessageSend\n");
}

// A line is split to fit the channel it goes to: the room left depends on the channel's name.
TEST_F(ReplayTest, SendsTypedLinesLiterallySafeAndSplit) {
  const auto module = sandbox_.InstallModule(FAILING_PLUGIN_PATH);
  // 500 characters exceed the room in either channel but not twice that room, so the line splits
  // into exactly two pieces.
  const std::string longLine(500, 'a');
  // Expected once for each typed line, also for the one sent in two pieces: the plug-in is asked
  // about the line as typed, before it is split.
  const std::string refusal = "error 5 MessageSend: FailingPlugin refuses MessageSend\n";
  for (const std::string channel : {"#trivia", "#a-channel-with-a-long-name"}) {
    const auto result =
        Replay(module, "type //quit is text\ntype /me waves\ntype " + longLine + "\n", {"--channel", channel});
    // An IRC line holds 512 bytes including CR LF. 84 more are set aside, then `PRIVMSG `, the
    // channel and ` :` are taken off. #trivia (7 characters) leaves 512 - 2 - 84 - 17 = 409, so
    // the pieces are 409 and 91 long; the 27-character name leaves 389, so they are 389 and 111.
    const std::size_t room = 512 - 2 - (1 + 7 + 1 + 10 + 1 + 63 + 1) - (8 + channel.size() + 2);
    // The doubled slash loses one slash and goes out as ordinary text, while /me turns into an
    // emote without the command word.
    EXPECT_EQ(result.output, refusal + "send /quit is text\n" + refusal + "emote waves\n" + refusal + "send " +
                                 longLine.substr(0, room) + "\nsend " + longLine.substr(room) + "\n")
        << "channel " << channel;
  }
}

// The kit's one rule for typed lines, as chathost carries it out.
TEST_F(ReplayTest, TypedLinesGoWhereTheRuleSaysForEveryOutcome) {
  using enum hosting::TypedLineFate;
  const auto module = sandbox_.InstallModule(VERDICT_PLUGIN_PATH);
  // Each row gets a chathost process of its own, so no typed line can influence the outcome of the
  // next.
  for (const quizzle::testing::TypedLineCase& row : quizzle::testing::typed_line_case::All) {
    const std::string shown = Replay(module, "type " + std::string(row.line) + "\n").output;
    // The three checks work in both directions: the mark of an outcome must appear for rows with
    // that fate and be absent for the others. A row with a fate other than these three must
    // therefore show none of the marks.
    EXPECT_EQ(shown.find("send " + std::string(row.line)) != std::string::npos, row.fate == Say) << row.line << ":\n"
                                                                                                 << shown;
    EXPECT_EQ(shown.find("notice Unknown command") != std::string::npos, row.fate == Unknown) << row.line << ":\n"
                                                                                              << shown;
    EXPECT_EQ(shown.find("notice /help: show this list") != std::string::npos, row.fate == RunHostCommand)
        << row.line << ":\n"
        << shown;
  }
}

TEST_F(ReplayTest, RefusesATranscriptItCannotReadNamingTheLine) {
  const auto module = sandbox_.InstallModule(FAILING_PLUGIN_PATH);
  const auto result = Replay(module, "start\nshout hello\n");
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.output.find("- line 2: unknown action \"shout\""), std::string::npos) << result.output;
}

TEST_F(ReplayTest, NamesAPluginThatIsNotRegistered) {
  // --plugin is given a class name here instead of a module path, and nothing is installed in the
  // sandbox. 0x80040154 is the COM code for a class that is not registered. As the full output is
  // compared, `start` must add nothing after the error.
  const auto result = quizzle::testing::RunToEnd({CHATHOST_PATH, "--plugin", "Nobody.clsPlugin", "--replay", "-"},
                                                 sandbox_.Environment(), "start\n");
  EXPECT_EQ(result.output, "error 340 create Nobody.clsPlugin: the class is not registered (0x80040154)\n");
}

#ifdef QUIZZLE_MODULE_PATH
// The whole road of a question through the Quizzle module: loading, answering a known question,
// learning unknown ones from both reveal forms (also through IRC formatting codes) and answering
// a learned one.
TEST_F(ReplayTest, QuizzleAnswersKnownQuestionsAndLearnsTheOthers) {
  const auto module = sandbox_.InstallModule(QUIZZLE_MODULE_PATH);
  // The answer is stored as `Four` but expected in the channel as `four`; likewise `Lima` is saved
  // with its capital and sent as `lima`.
  sandbox_.WriteTriviaFile("Test.dat", "What is two plus two?|Four\r\n");
  // The literal is broken after \x03 because a hex escape takes in every hex digit that follows:
  // unbroken, `04Ca` would become part of the escape. The codes around question 2 must be stripped
  // before it is learned, or the plain wording in round 3 would not match it.
  const auto result = Replay(module, "start\n"
                                     "type /loadanswer Test.dat\n"
                                     "type /times 0 0 0 0 0 0\n"
                                     "emote TriviaBot|(1) $5 Question: What is two plus two?\n"
                                     "talk TriviaBot|\x02Q #2:\x02 \x03"
                                     "04Capital of Peru?\n"
                                     "talk TriviaBot|Answer: Lima\n"
                                     "emote TriviaBot|(3) $5 Question: Capital of Peru?\n"
                                     "emote TriviaBot|(4) $5 Question: Largest ocean?\n"
                                     "emote TriviaBot|Time is up, the answer(s): Pacific\n"
                                     "talk TriviaBot|Q #5: Colour of grass?\n"
                                     "talk TriviaBot|Congratulations alice! Answer: Green. score: 5\n"
                                     "event 2 alice|#trivia\n"
                                     "type hello there\n"
                                     "type /stopanswer\n");
  EXPECT_EQ(result.exitCode, 0);
  // `verdict True` keeps a typed line from the channel, as with /loadanswer, /times and
  // /stopanswer; `verdict False` lets `hello there` through. The talk-form reveals of Lima and
  // Green print no Saving line, unlike the emote-form one of Pacific, so for Green only the file
  // check below shows that it was learned.
  EXPECT_EQ(result.output, "info Author: Corwen\n"
                           "info Plugin: Trivia Bot Quizzle\n"
                           "info Description: Quizzles trivia bots\n"
                           "menu Quizzle\n"
                           "chat 65280 Hey, you just switched to profile Default\n"
                           "dontswitch Quizzle True\n"
                           "chat 65280 Quizzle Now Loaded: Test.dat\n"
                           "verdict True\n"
                           "verdict True\n"
                           "chat 255 Question : What is two plus two?\n"
                           "send four\n"
                           "chat 255 Question : Capital of Peru?\n"
                           "send lima\n"
                           "chat 255 Question : Largest ocean?\n"
                           "chat 255 Saving: Largest ocean?|Pacific\n"
                           "verdict False\n"
                           "send hello there\n"
                           "chat 65280 Quizzle Unloaded\n"
                           "verdict True\n");
  // Entries stand in the order they were learned, and the question already known from Test.dat is
  // not copied. `Green. score: 5` is saved as `Green`, cut at the full stop.
  EXPECT_EQ(sandbox_.ReadTriviaFile("Custom.dat"),
            "Capital of Peru?|Lima\r\nLargest ocean?|Pacific\r\nColour of grass?|Green\r\n");
}

// What others said comes back in the plug-ins' lines with its control characters shown, as on the
// terminal: an escape sequence, a bell, a right-to-left override.
TEST_F(ReplayTest, ShowsTheControlCharactersOthersSentAsTheTerminalDoes) {
  const auto module = sandbox_.InstallModule(QUIZZLE_MODULE_PATH);
  sandbox_.WriteTriviaFile("Test.dat", "What is two plus two?|Four\r\n");
  // \x1b is the escape character, \x07 the bell, and the three bytes \xe2\x80\xae are U+202E in
  // UTF-8.
  const auto result = Replay(module, "start\ntype /loadanswer Test.dat\n"
                                     "emote TriviaBot|(1) $5 Question: Who \x1b[2J\x07 flips \xe2\x80\xae this?\n");
  // Caret notation adds 0x40 to a control code: 0x1b becomes `[` and 0x07 becomes `G`. The `[2J`
  // after the escape is ordinary text and stays. The newline at the start ties the match to the
  // beginning of an output line; a failure prints the output escaped, so that it cannot act on the
  // terminal.
  EXPECT_NE(result.output.find("\nchat 255 Question : Who ^[[2J^G flips <U+202E> this?\n"), std::string::npos)
      << ::testing::PrintToString(result.output);
}

// Past a file-size limit (ulimit -f) the write fails as a full disk would and the host goes on,
// instead of being ended by SIGXFSZ.
TEST_F(ReplayTest, AFileSizeLimitFailsTheWriteInsteadOfEndingTheHost) {
  const auto module = sandbox_.InstallModule(QUIZZLE_MODULE_PATH);
  sandbox_.WriteTriviaFile("Test.dat", "");
  // The test process writes this file without a limit. Its 1104 bytes already lie past the 1024
  // the host may write up to, so saving one more answer has to fail.
  sandbox_.WriteTriviaFile("Custom.dat", std::string(1100, 'x') + "|y\r\n");  // beyond 2 blocks of 512
  // With `sh -c` the first argument after the script becomes $0, here the chathost path, and the
  // others become $@. The limit survives exec, and because exec replaces the shell, the exit code
  // checked below is the host's own.
  const auto result = quizzle::testing::RunToEnd({"/bin/sh", "-c", "ulimit -f 2 && exec \"$0\" \"$@\"", CHATHOST_PATH,
                                                  "--plugin", module.string(), "--replay", "-"},
                                                 sandbox_.Environment(),
                                                 "start\n"
                                                 "type /loadanswer Test.dat\n"
                                                 "emote TriviaBot|(1) $5 Question: Capital of Peru?\n"
                                                 "emote TriviaBot|the answer(s): Lima\n"
                                                 "type still here\n");
  EXPECT_EQ(result.exitCode, 0) << result.output;
  // The failure is reported as a chat line with the system's reason, and the line typed afterwards
  // must still reach the channel.
  EXPECT_NE(result.output.find("chat 255 Could not save to Custom.dat: Cannot write to \""), std::string::npos)
      << result.output;
  EXPECT_NE(result.output.find("File too large\n"), std::string::npos) << result.output;
  EXPECT_NE(result.output.find("send still here\n"), std::string::npos) << result.output;
}

TEST_F(ReplayTest, QuizzleFailuresReachTheChatWindowWithTheirNumber) {
  const auto module = sandbox_.InstallModule(QUIZZLE_MODULE_PATH);
  // Missing.dat is never written to the sandbox, which gives error 53 (file not found). /times
  // gets two numbers here, against six in the test that succeeds, and gives error 13 (type
  // mismatch).
  const auto result = Replay(module, "start\ntype /loadanswer Missing.dat\ntype /times 1 2\n");
  EXPECT_NE(result.output.find("\nerror 53 MessageSend: "), std::string::npos) << result.output;
  EXPECT_NE(result.output.find("\nerror 13 MessageSend: "), std::string::npos) << result.output;
  // The plug-in knows these commands even though they failed, so the host must not call them
  // unknown as well.
  EXPECT_EQ(result.output.find("Unknown command"), std::string::npos) << "the error says it all\n" << result.output;
}
#endif

}  // namespace
}  // namespace quizzle::chathost
