/*
 * Feeds typed lines to RunTypedCommand and checks what they leave behind in the answer list, the
 * loaded flag, the timings, the trusted bots, the settings store and the bot's printed lines. The
 * fixture owns that state and hands it over on each run, so a test can follow one line with
 * another. Several cases make a command fail halfway, which makes the order of its steps part of
 * what is tested.
 */
#include "trivia/commands/typed_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "platform/settings_store.h"
#include "platform/utf16.h"
#include "support/recording_bot.h"
#include "support/temporary_settings.h"
#include "trivia/timing/error_number_printer.h"

namespace quizzle {

// Lives in the namespace of TimingValues so that googletest finds it by argument-dependent lookup
// and prints six numbers on a mismatch instead of raw bytes.
static void PrintTo(const TimingValues& t, std::ostream* out) {
  *out << '{' << t.A1 << ' ' << t.A2 << ' ' << t.B1 << ' ' << t.B2 << ' ' << t.C1 << ' ' << t.C2 << '}';
}

namespace {

using platform::ToUtf8;
using testing::ChatLine;

constexpr std::int32_t Green = 65280;
// Six different values, none of them found in Defaults, so a field that was skipped or swapped
// shows up.
constexpr TimingValues Before{11, 12, 13, 14, 15, 16};
constexpr TimingValues Defaults{160, 185, 4, 7, 63, 80};

std::vector<std::string> Entries(const AnswerList& list) {
  std::vector<std::string> entries;
  for (std::size_t i = 0; i < list.EntryCount(); ++i) entries.push_back(ToUtf8(list.Entry(i)));
  return entries;
}

class TypedCommands : public testing::TemporarySettings {
 protected:
  // The folder must exist before the files are written, since an ofstream creates no directories.
  // ResetList leaves one empty entry that the first AppendEntry fills, so the list starts as
  // exactly "old|entry".
  void SetUp() override {
    TemporarySettings::SetUp();
    timing = Before;
    std::filesystem::create_directory(triviaFolder);
    WriteTriviaFile("quiz.dat", "q1|a1\r\nq2|a2\r\n");
    WriteTriviaFile("my quiz.dat", "m|1\r\n");
    WriteTriviaFile("Custom.dat", "c|x\r\n");
    answers.ResetList();
    answers.AppendEntry(u"old|entry");
  }
  void WriteTriviaFile(const std::string& name, const std::string& content) const {
    std::ofstream(triviaFolder / name, std::ios::binary) << content;
  }
  // True means the line was taken as a command; a command that fails throws Failure instead. The
  // members passed here are changed in place.
  bool Run(std::u16string_view line) {
    return RunTypedCommand(line, {answers, IsLoaded, timing, triviaBots, bot, triviaFolder, {}, {}});
  }
  // Runs a line that must fail and returns the failure.
  Failure RunFailing(std::u16string_view line) {
    try {
      Run(line);
    } catch (const Failure& failure) {
      return failure;
    }
    ADD_FAILURE() << "\"" << ToUtf8(line) << "\" succeeded, expected a failure";
    return Failure(ErrorNumber::Overflow, "");
  }
  static std::u16string Stored(std::u16string_view key) {
    return platform::GetSetting(u"Quizzle", u"Timing", key, u"<missing>");
  }
  static bool StoreExists() { return std::filesystem::exists(platform::SettingsFile(u"Quizzle")); }

  testing::RecordingBot bot;
  std::filesystem::path triviaFolder = Root() / "Trivia";
  AnswerList answers;
  bool IsLoaded = false;
  TimingValues timing;
  TrustedBots triviaBots;
};

// A command word must open the line and be followed by a space or the end. A leading blank, a tab
// after the word or one more letter, as in "/timesx", makes Run return false.
TEST_F(TypedCommands, OtherLinesAreNotCommandsAndChangeNothing) {
  for (const std::u16string_view line :
       {u"", u"   ", u" /loadanswer quiz.dat", u"/loadanswer\tquiz.dat", u"/timesx 1 2 3 4 5 6", u"/stop",
        u"/triviabots x", u"hello /times 1 2 3 4 5 6"}) {
    EXPECT_FALSE(Run(line)) << "\"" << ToUtf8(line) << "\"";
  }
  EXPECT_EQ(Entries(answers), std::vector<std::string>{"old|entry"});
  EXPECT_FALSE(IsLoaded);
  EXPECT_EQ(timing, Before);
  EXPECT_TRUE(bot.printed.empty());
  EXPECT_FALSE(StoreExists());
}

// Whatever follows the first space is the file name, blanks included, and the command word matches
// in any case. Custom.dat is added without a look for duplicates, so naming it gives "c|x" twice.
TEST_F(TypedCommands, LoadAnswerReadsTheNamedFileThenCustomDat) {
  TrustedBots(u"Bot1,Bot2").Save();
  const struct {
    std::u16string_view line;
    std::vector<std::string> entries;
    std::u16string_view printed;
  } cases[] = {
      {u"/loadanswer quiz.dat", {"q1|a1", "q2|a2", "c|x"}, u"Quizzle Now Loaded: quiz.dat"},
      {u"/LOADANSWER my quiz.dat", {"m|1", "c|x"}, u"Quizzle Now Loaded: my quiz.dat"},
      {u"/LoadAnswer Custom.dat", {"c|x", "c|x"}, u"Quizzle Now Loaded: Custom.dat"},
  };
  for (const auto& c : cases) {
    // Put back by hand to prove that each run sets these again. The list is left as the last case
    // filled it, because the command must replace it.
    IsLoaded = false;
    timing = Before;
    triviaBots = TrustedBots();
    bot.printed.clear();
    const std::string label = ToUtf8(c.line);
    EXPECT_TRUE(Run(c.line)) << label;
    EXPECT_EQ(Entries(answers), c.entries) << label;
    EXPECT_EQ(bot.printed, (std::vector<ChatLine>{{Green, std::u16string(c.printed)}})) << label;
    EXPECT_TRUE(IsLoaded) << label;
    EXPECT_EQ(timing, Defaults) << label << ": an empty store gives the defaults";
    EXPECT_EQ(triviaBots.SettingText(), u"Bot1,Bot2") << label;
  }
}

TEST_F(TypedCommands, LoadAnswerWithoutCustomDatLoadsTheNamedFileAlone) {
  std::filesystem::remove(triviaFolder / "Custom.dat");
  EXPECT_TRUE(Run(u"/loadanswer quiz.dat"));
  EXPECT_EQ(Entries(answers), (std::vector<std::string>{"q1|a1", "q2|a2"}));
  EXPECT_TRUE(IsLoaded);
}

TEST_F(TypedCommands, LoadAnswerFailsAfterTheResetWhenTheNamedFileCannotBeOpened) {
  // Two spaces leave the second one in the name, giving " quiz.dat"; no name at all leaves the
  // Trivia folder itself to be opened. The list is reset before the file is opened, so the old
  // entry is gone and one empty entry remains.
  const struct {
    std::u16string_view line;
    std::string named;  // what the description must name
  } cases[] = {
      {u"/loadanswer nope.dat", "nope.dat"}, {u"/loadanswer  quiz.dat", " quiz.dat"}, {u"/loadanswer", "Trivia"}};
  for (const auto& c : cases) {
    answers.AppendEntry(u"old|entry");
    const Failure failure = RunFailing(c.line);
    const std::string description = failure.what();
    EXPECT_NE(description.find(c.named), std::string::npos) << ToUtf8(c.line) << ": " << description;
    EXPECT_EQ(Entries(answers), std::vector<std::string>{""}) << ToUtf8(c.line) << ": the list is reset";
  }
  EXPECT_TRUE(bot.printed.empty());
  EXPECT_FALSE(IsLoaded);
  EXPECT_EQ(timing, Before);
}

TEST_F(TypedCommands, LoadAnswerFailsWithTheNamedEntriesWhenCustomDatCannotBeRead) {
  std::filesystem::remove(triviaFolder / "Custom.dat");
  // A directory of that name exists but cannot be read as a file, which must fail, unlike a
  // missing Custom.dat, which is skipped.
  std::filesystem::create_directory(triviaFolder / "Custom.dat");
  const Failure failure = RunFailing(u"/loadanswer quiz.dat");
  EXPECT_NE(failure.number(), ErrorNumber::FileNotFound) << failure.what();
  EXPECT_EQ(Entries(answers), (std::vector<std::string>{"q1|a1", "q2|a2"}));
  EXPECT_TRUE(bot.printed.empty());
  EXPECT_FALSE(IsLoaded);
  EXPECT_EQ(timing, Before);
}

// After the files come the printed line, the loaded flag and then the timings one by one. A
// refused print thus leaves the flag false. With B1 stored as "abc", A1 becomes 5 and A2 its
// default 185 before B1 fails, and B1 to C2 keep 13 to 16.
TEST_F(TypedCommands, LoadAnswerFailingAfterTheFilesKeepsTheListAndTheStepsBefore) {
  const struct {
    const char* what;
    std::function<void(testing::RecordingBot&)> arrange;
    ErrorNumber number;
    bool loaded;
    std::size_t printed;
    TimingValues timing;
  } cases[] = {
      {"refused print", [](testing::RecordingBot& refusing) { refusing.refuseFromLine = 1; },
       ErrorNumber::HostObjectFailed, false, 0, Before},
      {"B1 is no number",
       [](testing::RecordingBot&) {
         platform::SaveSetting(u"Quizzle", u"Timing", u"A1", u"5");
         platform::SaveSetting(u"Quizzle", u"Timing", u"B1", u"abc");
       },
       ErrorNumber::TypeMismatch,
       true,
       1,
       {5, 185, 13, 14, 15, 16}},
  };
  for (const auto& c : cases) {
    // Also lifts the refusal set by an earlier case. Saved settings stay, so a case added after
    // "B1 is no number" would still read them.
    bot = {};
    IsLoaded = false;
    timing = Before;
    c.arrange(bot);
    const Failure failure = RunFailing(u"/loadanswer quiz.dat");
    EXPECT_EQ(failure.number(), c.number) << c.what << ": " << failure.what();
    EXPECT_EQ(Entries(answers), (std::vector<std::string>{"q1|a1", "q2|a2", "c|x"})) << c.what;
    EXPECT_EQ(IsLoaded, c.loaded) << c.what;
    EXPECT_EQ(bot.printed.size(), c.printed) << c.what;
    EXPECT_EQ(timing, c.timing) << c.what;
  }
}

TEST_F(TypedCommands, TimesStoresEachPieceAtOnceAndSavesOnlyAFullSet) {
  // Pieces are split at single spaces, the sixth taking the rest of the line, so seven numbers end
  // in "6 7". Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2. A good
  // piece is assigned at once, so "160 185 4" changes A1, A2 and B1 before the empty piece 4
  // fails.
  const struct {
    std::u16string_view line;
    TimingValues expected;
    std::string failure;  // empty: succeeds and saves `expected`
  } cases[] = {
      {u"/times 160 185 4 7 63 80", {160, 185, 4, 7, 63, 80}, ""},
      {u"/TIMES -5 0 1 2 3 4", {-5, 0, 1, 2, 3, 4}, ""},
      {u"/times 2.5 3.5 -2.5 0.5 1.5 -32768", {2, 4, -2, 0, 2, -32768}, ""},
      {u"/times 160 185 4", {160, 185, 4, 14, 15, 16}, "/times: piece 4 (\"\") is not a number"},
      {u"/times 1 2 3 4 5 6 7", {1, 2, 3, 4, 5, 16}, "/times: piece 6 (\"6 7\") is not a number"},
      {u"/times 1 2 3 4 5 x", {1, 2, 3, 4, 5, 16}, "/times: piece 6 (\"x\") is not a number"},
      {u"/times", Before, "/times: piece 1 (\"\") is not a number"},
      {u"/times  1 2 3 4 5 6", Before, "/times: piece 1 (\"\") is not a number"},
      {u"/times 1 40000 3 4 5 6", {1, 12, 13, 14, 15, 16}, "/times: piece 2 (\"40000\") is outside -32768 to 32767"},
  };
  for (const auto& c : cases) {
    timing = Before;
    // A store saved by an earlier case would make StoreExists true for a line that fails.
    std::filesystem::remove(platform::SettingsFile(u"Quizzle"));
    const std::string label = ToUtf8(c.line);
    if (c.failure.empty()) {
      EXPECT_TRUE(Run(c.line)) << label;
      for (const auto& [key, value] : {std::pair{u"A1", c.expected.A1},
                                       {u"A2", c.expected.A2},
                                       {u"B1", c.expected.B1},
                                       {u"B2", c.expected.B2},
                                       {u"C1", c.expected.C1},
                                       {u"C2", c.expected.C2}}) {
        EXPECT_EQ(ToUtf8(Stored(key)), std::to_string(value)) << label << ", key " << ToUtf8(key);
      }
    } else {
      const Failure failure = RunFailing(c.line);
      EXPECT_EQ(failure.what(), c.failure) << label;
      EXPECT_FALSE(StoreExists()) << label << ": a failed line wrote the store";
    }
    EXPECT_EQ(timing, c.expected) << label;
  }
  EXPECT_TRUE(bot.printed.empty());
}

// Memory changes before the store is written, so a refused write throws with the new timings
// already in force.
TEST_F(TypedCommands, TimesKeepsTheNewValuesWhenTheStoreRefusesThem) {
  RefuseWrites();
  RunFailing(u"/times 1 2 3 4 5 6");
  EXPECT_EQ(timing, (TimingValues{1, 2, 3, 4, 5, 6}));
}

TEST_F(TypedCommands, StopAnswerErasesTheListInEveryState) {
  // The first pass starts with nothing loaded, the second after the load that ends the first; text
  // after the command is ignored. Erasing leaves 0 entries, whereas a reset leaves one empty
  // entry.
  for (const std::u16string_view line : {u"/stopanswer", u"/STOPANSWER now"}) {
    EXPECT_TRUE(Run(line)) << ToUtf8(line);
    EXPECT_EQ(answers.EntryCount(), 0u) << ToUtf8(line);
    EXPECT_FALSE(IsLoaded) << ToUtf8(line);
    ASSERT_TRUE(Run(u"/loadanswer quiz.dat"));
  }
  EXPECT_EQ(bot.printed.front(), (ChatLine{Green, u"Quizzle Unloaded"}));
  EXPECT_EQ(bot.printed.size(), 4u) << "two unloads and two loads";
}

// Names are trimmed and joined with bare commas. Blank names are dropped, so "  ,  " gives an
// empty setting, which is shown as "anyone".
TEST_F(TypedCommands, TriviaBotSetsStoresAndShowsTheList) {
  const struct {
    std::u16string_view line;
    std::u16string_view setting;
    std::u16string_view printed;
  } cases[] = {
      {u"/triviabot Bot1, Bot2", u"Bot1,Bot2", u"Quizzle Trivia Bots: Bot1,Bot2"},
      {u"/TriviaBot  ,  ", u"", u"Quizzle Trivia Bots: anyone"},
      {u"/triviabot QuizMaster", u"QuizMaster", u"Quizzle Trivia Bots: QuizMaster"},
      {u"/triviabot", u"", u"Quizzle Trivia Bots: anyone"},
  };
  for (const auto& c : cases) {
    bot.printed.clear();
    const std::string label = ToUtf8(c.line);
    EXPECT_TRUE(Run(c.line)) << label;
    EXPECT_EQ(ToUtf8(triviaBots.SettingText()), ToUtf8(c.setting)) << label;
    EXPECT_EQ(ToUtf8(TrustedBots::Load().SettingText()), ToUtf8(c.setting)) << label << ": stored";
    EXPECT_EQ(bot.printed, (std::vector<ChatLine>{{Green, std::u16string(c.printed)}})) << label;
  }
}

// The opposite order to /times: the store is written first, and the list in memory and the printed
// line follow only if that worked.
TEST_F(TypedCommands, TriviaBotChangesNothingWhenTheStoreRefuses) {
  triviaBots = TrustedBots(u"Old");
  RefuseWrites();
  RunFailing(u"/triviabot New");
  EXPECT_EQ(ToUtf8(triviaBots.SettingText()), "Old");
  EXPECT_TRUE(bot.printed.empty());
}

}  // namespace
}  // namespace quizzle
