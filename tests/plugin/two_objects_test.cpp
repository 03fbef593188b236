// Two plug-in objects of the loaded module in one process, as a host gives two channels or two
// networks: each learns only the answer to its own pending question.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "plugin_fixture.h"

namespace quizzle::testing {
namespace {

class TwoPlugins : public PluginFixture {
 protected:
  void SetUp() override {
    PluginFixture::SetUp();
    Start();
    ASSERT_TRUE(Command(u"/times 0 0 0 0 0 0"));
    WriteTriviaFile("quiz.dat", "What is two plus two?|Four\r\n");
    ASSERT_TRUE(Command(u"/loadanswer quiz.dat"));
    second_ = CreatePlugin();
    ASSERT_NE(second_, nullptr);
    OnSecond([&] {
      SAFEARRAY* info = nullptr;
      ASSERT_EQ(RunPlugin(&info).hr, S_OK);
      SafeArrayDestroy(info);
      ASSERT_EQ(ProfileSwitch(secondBot).hr, S_OK);
      ASSERT_TRUE(Command(u"/loadanswer quiz.dat"));
    });
  }
  void TearDown() override {
    if (second_ != nullptr) second_->Release();
    PluginFixture::TearDown();
  }
  // Makes the fixture's calls on the second object for the time of `calls`.
  void OnSecond(const std::function<void()>& calls) {
    std::swap(plugin, second_);
    calls();
    std::swap(plugin, second_);
  }

  RecordingHostObject secondBot;

 private:
  IDispatch* second_ = nullptr;
};

TEST_F(TwoPlugins, EachLearnsOnlyTheAnswerToItsOwnQuestion) {
  Receive(TalkEvent, u"TriviaBot", u"Q #1: Capital of Spain?");
  OnSecond([&] { Receive(TalkEvent, u"TriviaBot", u"Answer: Lisbon"); });
  EXPECT_EQ(ReadTriviaFile("Custom.dat"), "") << "the second object has no question pending";

  OnSecond([&] { Receive(EmoteEvent, u"TriviaBot", u"(1) $5 Question: Largest ocean?"); });
  Receive(EmoteEvent, u"TriviaBot", u"the answer(s): Madrid");
  OnSecond([&] { Receive(TalkEvent, u"TriviaBot", u"Answer: Pacific"); });
  EXPECT_EQ(ReadTriviaFile("Custom.dat"), "Capital of Spain?|Madrid\r\nLargest ocean?|Pacific\r\n");
}

}  // namespace
}  // namespace quizzle::testing
