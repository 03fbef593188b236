// Quizzle itself in the kit, as a host with many users runs it: each PluginHost gives its objects
// their own Trivia folder and settings root, so what one object stores, learns or reads is its
// own; answer files it lacks come from the folder beside the module.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "hosting/fd_waker.h"
#include "hosting/plugin_host.h"
#include "hosting/plugin_registration.h"
#include "recording_side.h"
#include "support/plugin_sandbox.h"
#include "support/scoped_environment.h"

namespace quizzle::hosting {
namespace {

namespace fs = std::filesystem;

// One host's plug-ins: Quizzle, its folders under `home`.
struct Player {
  explicit Player(const fs::path& home) : Player(PluginFolders{home / "Trivia", home / "settings"}) {}
  // No folders: the plug-in's own places.
  explicit Player(PluginFolders given) : folders(std::move(given)) {
    if (!folders.triviaFolder.empty()) fs::create_directories(folders.triviaFolder);
    plugins.Create({"Quizzle.clsPlugin"});
    plugins.Start("Default");
    Settle();
  }
  // What the plug-ins did for `line`, typed.
  std::string Typed(const std::string& line) {
    const std::size_t before = side.Lines().size();
    plugins.OfferTypedLine(line, [](PluginSet::Offer) {});
    Settle();
    return side.Lines().substr(before);
  }
  void Heard(const std::string& sender, const std::string& text) { plugins.Receive({5, sender, text, "#trivia"}); }
  void Settle() { hosting::Settle(plugins, loop); }

  PluginFolders folders;
  testing::RecordingSide side;
  FdWaker loop;
  PluginHost plugins{side, loop, folders};
};

class PluginFoldersTest : public ::testing::Test {
 protected:
  PluginFoldersTest() {
    const fs::path module = sandbox_.InstallModule(QUIZZLE_MODULE_PATH);
    sandbox_.WriteTriviaFile("Shared.dat", "Shared question?|Everyone's\r\n");
    EXPECT_EQ(RegisterModuleFile(module), "");
  }
  static std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  quizzle::testing::PluginSandbox sandbox_;
  quizzle::testing::ScopedEnvironment data_{"XDG_DATA_HOME", sandbox_.DataHome().c_str()};
  quizzle::testing::ScopedEnvironment config_{"XDG_CONFIG_HOME", sandbox_.ConfigHome().c_str()};
};

TEST_F(PluginFoldersTest, EachHostsObjectsKeepTheirSettingsAndPairsWhereThatHostSays) {
  Player a(sandbox_.Root() / "a");
  Player b(sandbox_.Root() / "b");
  std::ofstream(a.folders.triviaFolder / "Own.dat", std::ios::binary) << "Whose file?|A's\r\n";

  EXPECT_NE(a.Typed("/loadanswer Own.dat").find("Quizzle Now Loaded: Own.dat"), std::string::npos) << a.side.Lines();
  EXPECT_NE(b.Typed("/loadanswer Own.dat").find("Own.dat"), std::string::npos) << "b read a's file";
  EXPECT_NE(b.Typed("/loadanswer Shared.dat").find("Quizzle Now Loaded: Shared.dat"), std::string::npos)
      << "an answer file beside the module is everyone's: " << b.side.Lines();
  for (const char* name : {"../../a/Trivia/Own.dat", "sub/../../x.dat"}) {
    EXPECT_NE(b.Typed(std::string("/loadanswer ") + name).find("outside the Trivia folder"), std::string::npos) << name;
  }

  a.Typed("/times 1 2 3 4 5 6");
  a.Typed("/triviabot BotA");
  b.Typed("/triviabot BotB");
  EXPECT_NE(Read(a.folders.settingsRoot / "Quizzle" / "settings.ini").find("Bots = BotA"), std::string::npos);
  EXPECT_NE(Read(a.folders.settingsRoot / "Quizzle" / "settings.ini").find("A1 = 1"), std::string::npos);
  const std::string bSettings = Read(b.folders.settingsRoot / "Quizzle" / "settings.ini");
  EXPECT_NE(bSettings.find("Bots = BotB"), std::string::npos) << bSettings;
  EXPECT_EQ(bSettings.find("A1"), std::string::npos) << "a's timings reached b: " << bSettings;
  EXPECT_FALSE(fs::exists(sandbox_.ConfigHome() / "Quizzle")) << "the user's own store was written";

  // Loading again reads b's own settings: only b's bot may ask.
  b.Typed("/loadanswer Shared.dat");
  a.Heard("BotA", "Q #1: Capital of Peru?");
  a.Heard("BotA", "Answer: Lima");
  a.Settle();
  b.Heard("BotA", "Q #1: Largest ocean?");
  b.Heard("BotB", "Q #2: Largest ocean?");
  b.Heard("BotB", "Answer: Pacific");
  b.Settle();
  EXPECT_EQ(Read(a.folders.triviaFolder / "Custom.dat"), "Capital of Peru?|Lima\r\n");
  EXPECT_EQ(Read(b.folders.triviaFolder / "Custom.dat"), "Largest ocean?|Pacific\r\n");
  EXPECT_EQ(sandbox_.ReadTriviaFile("Custom.dat"), "") << "learned into the shared folder";
}

// Two objects on two apartments, in one process, playing at once (run under the thread sanitizer
// too): each learns exactly the pairs of its own game, whatever the other is doing meanwhile.
TEST_F(PluginFoldersTest, TwoObjectsOnTwoApartmentsPlayAtOnceAndEachLearnsItsOwnPairs) {
  Player a(sandbox_.Root() / "a");
  Player b(sandbox_.Root() / "b");
  a.Typed("/loadanswer Shared.dat");
  b.Typed("/loadanswer Shared.dat");
  std::string aLearns, bLearns;
  for (int round = 0; round < 20; ++round) {
    const std::string n = std::to_string(round);
    a.Heard("TriviaBot", "Q #" + n + ": Question " + n + " of a?");
    b.Heard("TriviaBot", "Q #" + n + ": Question " + n + " of b?");
    a.Heard("TriviaBot", "Answer: a" + n);
    b.Heard("TriviaBot", "Answer: b" + n);
    aLearns += "Question " + n + " of a?|a" + n + "\r\n";
    bLearns += "Question " + n + " of b?|b" + n + "\r\n";
  }
  a.Settle();
  b.Settle();
  EXPECT_EQ(Read(a.folders.triviaFolder / "Custom.dat"), aLearns);
  EXPECT_EQ(Read(b.folders.triviaFolder / "Custom.dat"), bLearns);
}

// As the Debian package lays it out: no Trivia folder beside PREFIX/lib/quizzle/Quizzle.so.
class InstalledModuleTest : public ::testing::Test {
 protected:
  InstalledModuleTest() {
    fs::create_directories(module_.parent_path());
    fs::create_directories(prefix_ / "bin");
    fs::create_directories(prefix_ / "share/quizzle/Trivia");
    fs::copy_file(QUIZZLE_MODULE_PATH, module_);
    std::ofstream(prefix_ / "share/quizzle/Trivia/Sample.dat", std::ios::binary) << "Shipped question?|Yes\r\n";
  }

  quizzle::testing::PluginSandbox sandbox_;
  quizzle::testing::ScopedEnvironment data_{"XDG_DATA_HOME", sandbox_.DataHome().c_str()};
  quizzle::testing::ScopedEnvironment config_{"XDG_CONFIG_HOME", sandbox_.ConfigHome().c_str()};
  const fs::path prefix_ = sandbox_.Root() / "usr";
  const fs::path module_ = prefix_ / "lib/quizzle/Quizzle.so";
};

// Each user learns into their own $XDG_DATA_HOME/quizzle/Trivia and reads the files shipped in
// PREFIX/share/quizzle/Trivia; a host that gives its own folder shares those files too.
TEST_F(InstalledModuleTest, LearnsIntoTheUsersOwnFolderAndReadsTheShippedFiles) {
  ASSERT_EQ(RegisterModuleFile(module_), "");
  const fs::path own = sandbox_.DataHome() / "quizzle" / "Trivia";
  Player user{PluginFolders{}};
  EXPECT_NE(user.Typed("/loadanswer Missing.dat").find((own / "Missing.dat").string()), std::string::npos)
      << "a file in neither folder is missing from the user's own: " << user.side.Lines();
  EXPECT_NE(user.Typed("/loadanswer Sample.dat").find("Quizzle Now Loaded: Sample.dat"), std::string::npos)
      << user.side.Lines();
  user.Heard("Bot", "Q #1: Capital of Peru?");
  user.Heard("Bot", "Answer: Lima");
  user.Settle();
  std::ifstream learned(own / "Custom.dat", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(learned), {}), "Capital of Peru?|Lima\r\n");
  EXPECT_FALSE(fs::exists(prefix_ / "share/quizzle/Trivia/Custom.dat"));

  Player hosted(sandbox_.Root() / "network");
  EXPECT_NE(hosted.Typed("/loadanswer Sample.dat").find("Quizzle Now Loaded: Sample.dat"), std::string::npos)
      << hosted.side.Lines();
}

// A host plays the module it was installed with, whatever file registered the class before; with
// no module of its own it leaves the registration alone.
TEST_F(InstalledModuleTest, AHostRegistersItsOwnModuleOverAnother) {
  const fs::path other = sandbox_.InstallModule(QUIZZLE_MODULE_PATH);
  const BundledModule bundle{"Quizzle.clsPlugin", "Quizzle.so", {"../lib/quizzle"}};
  const struct {
    fs::path programFolder;
    fs::path plays;
  } cases[] = {{prefix_ / "bin", module_}, {sandbox_.Root() / "elsewhere", other}};
  for (const auto& c : cases) {
    ASSERT_EQ(RegisterModuleFile(other), "");
    EXPECT_EQ(EnsureBundledModuleRegistered(bundle.progId, bundle, c.programFolder), "");
    const auto registered = RegisteredModule(bundle.progId);
    ASSERT_TRUE(registered);
    EXPECT_TRUE(fs::equivalent(*registered, c.plays)) << *registered << " from " << c.programFolder;
  }
}

}  // namespace
}  // namespace quizzle::hosting
