// The kit as a host uses it: a bundled module registered on first use, plug-in calls queued to
// the apartment with their effects coming back on the host's thread in order, typed lines routed
// plug-ins first, and nothing handed back once shutdown has begun.
#include <gtest/gtest.h>

#include <filesystem>

#include "hosting/fd_waker.h"
#include "hosting/plugin_host.h"
#include "hosting/plugin_registration.h"
#include "hosting/typed_line_router.h"
#include "recording_side.h"
#include "support/scoped_environment.h"
#include "support/temp_folder.h"

namespace quizzle::hosting {
namespace {

namespace fs = std::filesystem;

const std::string Refusal = "error 5 MessageSend: FailingPlugin refuses MessageSend\n";

class PluginHostTest : public ::testing::Test {
 protected:
  PluginHostTest() {
    fs::create_directories(folder_.path() / "plugins");
    fs::copy_file(FAILING_PLUGIN_PATH, folder_.path() / "plugins" / "FailingPlugin.so");
  }
  // The failing plug-in as a host's bundled module, lying in <program folder>/plugins.
  BundledModule Bundle() const { return {"FailingPlugin.clsPlugin", "FailingPlugin.so", {"plugins"}}; }
  std::vector<std::string> Prepare(const std::vector<std::string>& requested, const BundledModule& bundle) {
    return PreparePlugins(requested, bundle, folder_.path(), problems_);
  }
  // Creates the plug-ins and starts them; the start-up's effects are dropped.
  void StartWith(const std::vector<std::string>& progIds) {
    plugins_.Create(progIds);
    plugins_.Start("Default");
    Settle(plugins_, loop_);
    side_ = {};
  }

  quizzle::testing::TempFolder folder_;
  quizzle::testing::ScopedEnvironment data_{"XDG_DATA_HOME", (folder_.path() / "data").c_str()};
  quizzle::testing::ScopedEnvironment config_{"XDG_CONFIG_HOME", (folder_.path() / "config").c_str()};
  std::vector<std::string> problems_;
  testing::RecordingSide side_;
  FdWaker loop_;
  PluginHost plugins_{side_, loop_};
};

TEST_F(PluginHostTest, RegistersTheBundledModuleOnFirstUseAndNamesWhereItLookedWhenItIsMissing) {
  EXPECT_EQ(Prepare({"FailingPlugin.clsPlugin"}, Bundle()), std::vector<std::string>{"FailingPlugin.clsPlugin"});
  EXPECT_EQ(problems_, std::vector<std::string>{});
  plugins_.Create({"FailingPlugin.clsPlugin"});
  plugins_.Start("Default");
  Settle(plugins_, loop_);
  EXPECT_TRUE(side_.Lines().starts_with("error 5 RunPlugin: FailingPlugin refuses RunPlugin\n")) << side_.Lines();

  const BundledModule missing{"Gone.clsPlugin", "Gone.so", {"nowhere", "plugins"}};
  Prepare({"Gone.clsPlugin"}, missing);
  ASSERT_EQ(problems_.size(), 1u);
  EXPECT_EQ(problems_[0], "Gone.clsPlugin is not registered and Gone.so is in none of: " +
                              (folder_.path() / "nowhere").string() + ", " + (folder_.path() / "plugins").string());
}

TEST_F(PluginHostTest, AModuleFileIsRegisteredAndStandsForItsClass) {
  const std::string file = (folder_.path() / "plugins" / "FailingPlugin.so").string();
  const BundledModule other{"Other.clsPlugin", "Other.so", {"."}};
  EXPECT_EQ(Prepare({file}, other), std::vector<std::string>{"FailingPlugin.clsPlugin"});
  EXPECT_EQ(problems_, std::vector<std::string>{});
  StartWith({"FailingPlugin.clsPlugin"});
  plugins_.Receive({5, "Bot", "Q #1: anything", "#trivia"});
  Settle(plugins_, loop_);
  EXPECT_EQ(side_.Lines(), "error 5 MessageReceive: FailingPlugin refuses MessageReceive\n");
}

// Each effect of a call arrives on the host's thread, in order, and the answer to a question the
// host asked comes after the effects of that call, as does a WhenIdle mark after the calls before
// it (and before the calls after it); a class that cannot be created says so.
TEST_F(PluginHostTest, EffectsAndAnswersComeBackOnTheHostThreadInOrder) {
  Prepare({"FailingPlugin.clsPlugin"}, Bundle());
  plugins_.Create({"Nobody.clsPlugin", "FailingPlugin.clsPlugin"});
  plugins_.Start("Default");
  plugins_.WhenIdle([&] { side_.Notice("started"); });
  plugins_.OfferTypedLine("hi", [&](PluginSet::Offer offer) {
    side_.Notice(offer == PluginSet::Offer::Failed ? "offer failed" : "offer other");
  });
  plugins_.ClickMenu("Anything", [&](bool found) { side_.Notice(found ? "found" : "not found"); });
  EXPECT_EQ(side_.Lines(), "") << "effects arrive only when the host's loop runs them";
  Settle(plugins_, loop_);
  EXPECT_EQ(side_.Lines(), "error 340 create Nobody.clsPlugin: the class is not registered (0x80040154)\n"
                           "error 5 RunPlugin: FailingPlugin refuses RunPlugin\n"
                           "error 5 AddToUserMenu: FailingPlugin refuses AddToUserMenu\n"
                           "error 5 AddToPluginsMenu: FailingPlugin refuses AddToPluginsMenu\n"
                           "error 5 ProfileSwitch: FailingPlugin refuses ProfileSwitch\nnotice started\n" +
                               Refusal + "notice offer failed\nnotice not found\n");
  EXPECT_TRUE(side_.AllOnOwnThread());
}

TEST_F(PluginHostTest, NothingIsHandedBackOnceShutdownHasBegun) {
  Prepare({"FailingPlugin.clsPlugin"}, Bundle());
  StartWith({"FailingPlugin.clsPlugin"});
  plugins_.Receive({5, "Bot", "hello", "#trivia"});
  plugins_.WaitIdle();  // its error is waiting in the loop
  plugins_.OfferTypedLine("never answered", [&](PluginSet::Offer) { side_.Notice("answered"); });
  plugins_.BeginShutdown();
  EXPECT_TRUE(plugins_.FinishShutdown(std::chrono::seconds(5)));
  loop_.Drain();
  EXPECT_EQ(side_.Lines(), "");
}

// Calls made in one turn of the host's loop reach the apartment together: the user's line runs
// ahead of the channel events, and events beyond the bound (two here) are skipped with one notice
// once the rest have run. Each call's effects come after the origin it was queued under; an
// answer's follow-up call keeps the origin of the answer's call.
TEST_F(PluginHostTest, TheUsersLineGoesFirstExcessEventsAreSkippedAndEffectsKeepTheirOrigin) {
  Prepare({"FailingPlugin.clsPlugin"}, Bundle());
  testing::RecordingSide side;
  FdWaker loop;
  PluginHost plugins(side, loop, {}, ChannelBound{std::chrono::seconds(30), 2});
  plugins.Create({"FailingPlugin.clsPlugin"});
  Settle(plugins, loop);
  plugins.SetOrigin("#flood");
  for (int i = 1; i <= 5; ++i) plugins.Receive({5, "stranger", "Q #" + std::to_string(i) + ": question", "#flood"});
  plugins.SetOrigin("typed");
  plugins.OfferTypedLine("hello everyone", [&](PluginSet::Offer) {
    plugins.ClickMenu("Nothing", [&](bool) { side.Notice("menu answered"); });
  });
  plugins.SetOrigin("elsewhere");
  Settle(plugins, loop);
  const std::string refusedEvent = "error 5 MessageReceive: FailingPlugin refuses MessageReceive\n";
  EXPECT_EQ(side.Lines(), "from typed\n" + Refusal + "from #flood\n" + refusedEvent + refusedEvent +
                              "notice Skipped 3 channel lines while FailingPlugin was busy\n"
                              "from typed\nnotice menu answered\n");
}

// Plug-ins first; then the host's commands; else the channel. Commands marked at once skip the
// plug-ins only when the router answers at once.
TEST_F(PluginHostTest, TypedLinesGoToThePluginsFirstThenTheCommandsThenTheChannel) {
  Prepare({"FailingPlugin.clsPlugin"}, Bundle());
  const struct {
    bool withPlugin;
    bool answerAtOnce;
    std::string line;
    std::string expected;
  } cases[] = {
      {true, true, "hello", Refusal + "say hello\n"},
      {true, true, "//quit is text", Refusal + "say /quit is text\n"},
      {true, true, "/loadanswer Missing.dat", Refusal},  // the plug-in's own error says it all
      {true, true, "/profile", Refusal + "notice Current profile: Default\n"},
      {true, true, "/menu", Refusal + "notice No plug-in has a menu entry\n"},
      {true, true, "/menu Nothing", Refusal + "notice No plug-in has the menu entry Nothing\n"},
      {true, true, "/help",
       "notice /profile NAME: switch to the profile NAME (without NAME: show the current one)\n"
       "notice /menu ENTRY: click a plug-in's menu entry (without ENTRY: list them)\n"
       "notice /help: show this list\n"},
      {true, false, "/help",
       Refusal + "notice /profile NAME: switch to the profile NAME (without NAME: show the "
                 "current one)\nnotice /menu ENTRY: click a plug-in's menu entry (without "
                 "ENTRY: list them)\nnotice /help: show this list\n"},
      {false, true, "/nosuch x",
       "notice Unknown command /nosuch; /help lists the commands, // sends a line starting with /\n"},
  };
  for (const auto& c : cases) {
    testing::RecordingSide side;
    FdWaker loop;
    PluginHost plugins(side, loop);
    if (c.withPlugin) plugins.Create({"FailingPlugin.clsPlugin"});
    plugins.Start("Default");
    Settle(plugins, loop);
    const std::string before = side.Lines();
    std::string said;  // what the host said in the channel comes last in every case
    TypedLineRouter router(
        plugins, side, [&](std::string_view text) { said += "say " + std::string(text) + "\n"; }, c.answerAtOnce);
    router.SetCommands({router.ProfileCommand(), router.MenuCommand(), router.HelpCommand()});
    router.Typed(c.line);
    Settle(plugins, loop);
    EXPECT_EQ(side.Lines().substr(before.size()) + said, c.expected)
        << "line \"" << c.line << "\" with" << (c.withPlugin ? "" : "out") << " the plug-in";
  }
}

}  // namespace
}  // namespace quizzle::hosting
