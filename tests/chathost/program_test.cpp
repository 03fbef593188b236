// chathost as a whole program: the demo game played to its end, and a start-up that fails.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "chathost/host_modes.h"
#include "quizzle_version.h"
#include "support/irc/child_process.h"
#include "support/plugin_sandbox.h"

namespace quizzle::chathost {
namespace {

using namespace std::chrono_literals;
using quizzle::testing::PluginSandbox;

#ifdef QUIZZLE_MODULE_PATH
// The demo's rounds (data/demo-game.txt) against data/Sample.dat. Emote questions are always
// answered, so these lines come on every run in this order; the talk rounds are left out where
// Quizzle decides at random whether to answer.
TEST(ProgramTest, DemoPlaysEveryRoundAnswersWhatItKnowsAndLearnsTheRest) {
  PluginSandbox sandbox;
  const auto module = sandbox.InstallModule(QUIZZLE_MODULE_PATH);
  std::ifstream sample(SAMPLE_ANSWERS_PATH, std::ios::binary);
  sandbox.WriteTriviaFile("Sample.dat", std::string(std::istreambuf_iterator<char>(sample), {}));
  const auto result = quizzle::testing::RunToEnd({CHATHOST_PATH, "--plugin", module.string(), "--demo"},
                                                 sandbox.Environment(), "", 60s);
  ASSERT_EQ(result.exitCode, 0) << result.output;
  const std::string expected[] = {
      "[plug-in] Author: Corwen",
      "[plug-in] menu entry \"Quizzle\": type /menu Quizzle",
      "Hey, you just switched to profile Default",
      "Quizzle Now Loaded: Sample.dat",
      "* TriviaBot (1) $5 Question: What is the capital of France?",
      "<Quizzle> paris",
      "<Quizzle> mars",
      "* TriviaBot Time is up, the answer(s): Michelangelo",
      "Saving: Who painted the Sistine Chapel ceiling?|Michelangelo",
      "<TriviaBot> Answer: Carbon dioxide",
      "<Quizzle> eight",
      "Saving: What is the tallest mountain in Africa?|Kilimanjaro",
      "<Quizzle> michelangelo",
      "<Quizzle> carbon dioxide",
      "<Quizzle> kilimanjaro",
      "* TriviaBot (Kilimanjaro) Well done.",
      "Current Status: Enabled",
      "A1: 20 A2: 30",
  };
  std::size_t at = 0;
  for (const std::string& line : expected) {
    const auto found = result.output.find(line, at);
    ASSERT_NE(found, std::string::npos) << "missing (in this order): " << line << "\n" << result.output;
    at = found + line.size();
  }
  EXPECT_EQ(sandbox.ReadTriviaFile("Custom.dat"), "Who painted the Sistine Chapel ceiling?|Michelangelo\r\n"
                                                  "What gas do plants breathe in?|Carbon dioxide\r\n"
                                                  "What is the tallest mountain in Africa?|Kilimanjaro\r\n");
}
#endif

TEST(ProgramTest, HelpAndVersionGoToStandardOutput) {
  const std::pair<std::string, std::string> cases[] = {{"-h", "Usage: chathost [OPTION]...\n"},
                                                       {"--help", "  -V, --version"},
                                                       {"-V", "chathost (Quizzle) " QUIZZLE_VERSION "\n"},
                                                       {"--vers", "chathost (Quizzle) " QUIZZLE_VERSION "\n"}};
  for (const auto& [option, says] : cases) {
    const auto result = quizzle::testing::RunToEnd({CHATHOST_PATH, option}, {}, "");
    EXPECT_EQ(result.exitCode, 0) << option << ": " << result.output;
    EXPECT_NE(result.output.find(says), std::string::npos) << option << ": " << result.output;
  }
}

// The end of input leaves, but not before the plug-ins have had the lines that came before it.
TEST(ProgramTest, LinesPipedInJustBeforeTheEndOfInputAreStillHandled) {
  PluginSandbox sandbox;
  const auto module = sandbox.InstallModule(FAILING_PLUGIN_PATH);
  const auto result =
      quizzle::testing::RunToEnd({CHATHOST_PATH, "--plugin", module.string()}, sandbox.Environment(), "one\ntwo\n");
  EXPECT_EQ(result.exitCode, InputEnded) << result.output;
  EXPECT_NE(result.output.find("<Quizzle> one\n"), std::string::npos) << result.output;
  EXPECT_NE(result.output.find("<Quizzle> two\n"), std::string::npos) << result.output;
}

// With almost no file descriptors left, setting up the event loop fails: chathost says why and
// ends with exit code 1 instead of aborting.
TEST(ProgramTest, AStartUpFailureEndsWithAMessageAndExitCode1) {
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
  GTEST_SKIP() << "the sanitizers' own checks need file descriptors too";
#endif
#endif
  PluginSandbox sandbox;
  const auto module = sandbox.InstallModule(FAILING_PLUGIN_PATH);
  const auto result = quizzle::testing::RunToEnd(
      {"/bin/sh", "-c", "ulimit -n 5 && exec \"$0\" --plugin \"$1\"", CHATHOST_PATH, module.string()},
      sandbox.Environment(), "");
  EXPECT_EQ(result.exitCode, 1) << result.output;
  EXPECT_NE(result.output.find("chathost: "), std::string::npos) << result.output;
  EXPECT_NE(result.output.find("Too many open files"), std::string::npos) << result.output;
}

}  // namespace
}  // namespace quizzle::chathost
