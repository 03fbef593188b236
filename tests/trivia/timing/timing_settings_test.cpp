/*
 * Checks how the six timing values are kept as text in the settings store. LoadTiming has to
 * supply defaults, round stored text down and fail with the right error number, while SaveTimings
 * has to write all six as one unit, even against another process. The fixture reads and writes the
 * same keys directly, so loading and saving are each tested without relying on the other.
 */
#include "trivia/timing/timing.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "error_number_printer.h"
#include "platform/failure.h"
#include "platform/settings_store.h"
#include "platform/utf16.h"
#include "support/temporary_settings.h"

namespace quizzle {
namespace {

using platform::ToUtf8;

class TimingSettings : public testing::TemporarySettings {
 protected:
  // Goes round SaveTimings, which takes numbers, so that a test can store text such as "abc" or
  // "12.7".
  static void Store(std::u16string_view key, std::u16string_view text) {
    platform::SaveSetting(u"Quizzle", u"Timing", key, text);
  }
  static std::u16string Stored(std::u16string_view key) {
    // The fallback text tells a key that is absent from one that holds an empty text.
    return platform::GetSetting(u"Quizzle", u"Timing", key, u"<missing>");
  }
};

TEST_F(TimingSettings, MissingValuesGiveTheDefaultsWhateverTheCaseOfTheKey) {
  const struct {
    std::u16string_view key;
    std::int16_t expected;
  } cases[] = {{u"A1", 160}, {u"A2", 185}, {u"B1", 4}, {u"B2", 7}, {u"C1", 63}, {u"c2", 80}, {u"b1", 4}};
  for (const auto& c : cases) {
    EXPECT_EQ(LoadTiming(c.key), c.expected) << "key " << ToUtf8(c.key);
  }
}

TEST_F(TimingSettings, StoredTextIsRoundedDownOrFails) {
  // A 1 with 400 zeros is beyond the range of a double (about 1.8e308). It must still be reported
  // as an overflow, not as text that is no number.
  const std::u16string beyondDouble = u"1" + std::u16string(400, u'0');
  const struct {
    std::u16string_view text;
    std::optional<std::int16_t> expected;  // nullopt: fails with `number`
    ErrorNumber number;
  } cases[] = {
      {u"12.7", 12, {}},
      {u"-3.5", -4, {}},
      {u"32767.9", 32767, {}},
      {u"-32768", -32768, {}},
      {u"-5", -5, {}},
      {u"32768", std::nullopt, ErrorNumber::Overflow},
      {u"-32768.5", std::nullopt, ErrorNumber::Overflow},
      {beyondDouble, std::nullopt, ErrorNumber::Overflow},
      {u"abc", std::nullopt, ErrorNumber::TypeMismatch},
      {u"", std::nullopt, ErrorNumber::TypeMismatch},
  };
  for (const auto& c : cases) {
    Store(u"B2", c.text);
    const std::string label = "stored \"" + ToUtf8(c.text) + "\"";
    if (c.expected) {
      EXPECT_EQ(LoadTiming(u"B2"), *c.expected) << label;
      continue;
    }
    try {
      const auto got = LoadTiming(u"B2");
      // Reached when the load returns a value where it should have thrown.
      ADD_FAILURE() << label << ": got " << got << ", expected a failure";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.number(), c.number) << label << ": " << failure.what();
      const std::string description = failure.what();
      EXPECT_NE(description.find("B2 \"" + ToUtf8(c.text) + "\""), std::string::npos)
          << label << ": the description does not name key and text: " << description;
    }
    EXPECT_EQ(Stored(u"B2"), c.text) << label << ": a failed load changed the store";
  }
}

TEST_F(TimingSettings, SaveWritesPlainDecimalTextUnderTheUpperCaseKeys) {
  // The six values all differ, so a value stored under the wrong key shows up, and they include
  // both ends of the 16-bit range.
  SaveTimings(-5, 0, 7, 32767, -32768, 160);
  const std::u16string_view expected[][2] = {{u"A1", u"-5"},    {u"A2", u"0"},      {u"B1", u"7"},
                                             {u"B2", u"32767"}, {u"C1", u"-32768"}, {u"C2", u"160"}};
  for (const auto& [key, text] : expected) {
    EXPECT_EQ(ToUtf8(Stored(key)), ToUtf8(text)) << "key " << ToUtf8(key);
  }
  EXPECT_EQ(LoadTiming(u"A1"), -5) << "a saved value reads back";
}

TEST_F(TimingSettings, ARefusedWriteThrows) {
  RefuseWrites();
  EXPECT_THROW(SaveTimings(1, 2, 3, 4, 5, 6), Failure);
}

// Two hosts storing their timings at the same moment: the store ends with one host's six values,
// never a mix of both.
TEST_F(TimingSettings, TwoHostsStoringAtOnceNeverLeaveAMix) {
  constexpr int Rounds = 30;
  for (int round = 0; round < Rounds; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int i = 0; i < 5; ++i) SaveTimings(2, 2, 2, 2, 2, 2);
      // Ends the child at once, without destructors or exit handlers, so it neither goes on with
      // the parent's tests nor cleans up the fixture it was forked with.
      std::_Exit(0);
    }
    for (int i = 0; i < 5; ++i) SaveTimings(1, 1, 1, 1, 1, 1);
    int status = 0;
    // Both writers have finished once this returns, so the reads below see a settled store.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Either host may write last, so A1 shows which one did and the other five keys must agree
    // with it.
    const std::u16string first = Stored(u"A1");
    for (const std::u16string_view key : {u"A2", u"B1", u"B2", u"C1", u"C2"}) {
      ASSERT_EQ(Stored(key), first) << "round " << round << ": " << ToUtf8(key) << " is from the other host";
    }
  }
}

}  // namespace
}  // namespace quizzle
