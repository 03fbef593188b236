/*
 * Checks the reading and writing of numbers as text, rounding to 16 bits, and the choice of
 * decimal separator from the locale variables. Parsing takes a separator or, when none is given,
 * the one the environment asks for, so the fixture pins LC_ALL to "C" and the locale tests
 * override it within their own scope. Failures are told apart by their error number: text that is
 * no number is a TypeMismatch, a number out of range an Overflow.
 */
#include "platform/number_text.h"

#include <locale.h>
#include <stdlib.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/failure.h"
#include "platform/utf16.h"
#include "support/scoped_environment.h"
#include "support/temp_folder.h"

namespace quizzle::platform {
namespace {

using testing::ScopedEnvironment;

// The number format of every test below unless it says otherwise.
class NumberConversion : public ::testing::Test {
  // LC_ALL outranks LC_NUMERIC and LANG, so setting this one variable is enough whatever the
  // machine's own locale is. As a member it is constructed before each test body runs.
  ScopedEnvironment all_{"LC_ALL", "C"};
};

// Gives the number of the Failure thrown by the call, or nothing if the call returned normally.
// Exceptions of other types pass through and fail the test.
std::optional<ErrorNumber> FailureOf(auto&& call) {
  try {
    call();
  } catch (const Failure& failure) {
    return failure.number();
  }
  return std::nullopt;
}

TEST_F(NumberConversion, ParsesPlainDecimalsWithTheGivenSeparator) {
  const struct {
    std::u16string_view text;
    char16_t separator;
    double expected;
  } cases[] = {
      {u"160", u'.', 160},
      {u"  -3.5 ", u'.', -3.5},
      {u"+12.7", u'.', 12.7},
      {u".5", u'.', 0.5},
      {u"5.", u'.', 5},
      {u"\t007\t", u'.', 7},
      {u"-0", u'.', 0},
      {u"12,7", u',', 12.7},
      {u",25", u',', 0.25},
      {u"0.1", u'.', 0.1},
      {u"32767.9", u'.', 32767.9},
  };
  for (const auto& c : cases) {
    // The doubles are compared exactly, so the text "12.7" must give the same nearest double as
    // the literal 12.7. "-0" passes because -0.0 equals 0.
    EXPECT_EQ(ParseNumber(c.text, c.separator), c.expected) << '"' << ToUtf8(c.text) << '"';
  }
}

TEST_F(NumberConversion, RefusesWhatIsNoPlainDecimal) {
  // Among the refused are digit grouping, exponents, hex, a digit outside ASCII (U+0661) and a
  // trailing line feed; blanks at the ends are limited to what the table above accepts, spaces and
  // tabs.
  const struct {
    std::u16string_view text;
    char16_t separator;
  } cases[] = {
      {u"", u'.'},    {u"   ", u'.'},   {u"-", u'.'},    {u".", u'.'},     {u"abc", u'.'},    {u"12a", u'.'},
      {u"1 2", u'.'}, {u"1,000", u'.'}, {u"12.7", u','}, {u"1e3", u'.'},   {u"0x10", u'.'},   {u"inf", u'.'},
      {u"nan", u'.'}, {u"--1", u'.'},   {u"+-1", u'.'},  {u"1.2.3", u'.'}, {u"\u0661", u'.'}, {u"1\n", u'.'},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FailureOf([&] { ParseNumber(c.text, c.separator); }), ErrorNumber::TypeMismatch)
        << '"' << ToUtf8(c.text) << '"';
  }
}

TEST_F(NumberConversion, DescriptionQuotesTheText) {
  try {
    ParseNumber(u"twelve");
    FAIL() << "\"twelve\" was read as a number";
  } catch (const Failure& failure) {
    EXPECT_EQ(std::string(failure.what()), "\"twelve\" is not a number.");
  }
}

TEST_F(NumberConversion, RoundsToSixteenBits) {
  const struct {
    std::u16string_view text;
    // Ties go to the even neighbour, and the range is checked after rounding, not before. So
    // 32767.5 becomes 32768 and overflows here while its floor, 32767, fits; -32768.5 goes to
    // -32768 and fits, while its floor, -32769, does not.
    std::optional<std::int16_t> nearest;  // nothing: overflow
    std::optional<std::int16_t> floor;
  } cases[] = {
      {u"12.7", 13, 12},
      {u"-3.5", -4, -4},
      {u"2.5", 2, 2},
      {u"3.5", 4, 3},
      {u"-2.5", -2, -3},
      {u"0.5", 0, 0},
      {u"-0.5", 0, -1},
      {u"32767.9", std::nullopt, 32767},
      {u"32767.5", std::nullopt, 32767},
      {u"32767.4", 32767, 32767},
      {u"32768", std::nullopt, std::nullopt},
      {u"-32768.5", -32768, std::nullopt},
      {u"-32768", -32768, -32768},
      {u"99999999999999999999", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    if (c.nearest) {
      EXPECT_EQ(ToInt16Nearest(c.text), *c.nearest) << "nearest of " << ToUtf8(c.text);
    } else {
      EXPECT_EQ(FailureOf([&] { ToInt16Nearest(c.text); }), ErrorNumber::Overflow) << "nearest of " << ToUtf8(c.text);
    }
    if (c.floor) {
      EXPECT_EQ(ToInt16Floor(c.text), *c.floor) << "floor of " << ToUtf8(c.text);
    } else {
      EXPECT_EQ(FailureOf([&] { ToInt16Floor(c.text); }), ErrorNumber::Overflow) << "floor of " << ToUtf8(c.text);
    }
  }
  EXPECT_EQ(FailureOf([] { ToInt16Floor(u"x"); }), ErrorNumber::TypeMismatch);
}

// The conversions to whole numbers and the component runtime's coercions share this rounding;
// the result must not follow the floating-point environment's rounding mode.
TEST(RoundHalfToEven, TiesGoToTheEvenNeighbourInEveryRoundingMode) {
  const struct {
    // The last value is 2^52 + 1, where neighbouring doubles are 1 apart. Adding 0.5 and cutting
    // off would turn it into 4503599627370498 in the default mode, so whole numbers of this size
    // must come back untouched.
    double value;
    double rounded;
  } cases[] = {
      {0.5, 0},   {1.5, 2},    {2.5, 2},    {3.5, 4},      {-0.5, 0},        {-1.5, -2},
      {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {-2.5001, -3}, {32767.5, 32768}, {4503599627370497.0, 4503599627370497.0},
  };
  for (const int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    std::fesetround(mode);
    for (const auto& c : cases)
      EXPECT_EQ(RoundHalfToEven(c.value), c.rounded) << "rounding " << c.value << " in mode " << mode;
  }
  // The mode belongs to the thread and would carry over into later tests. The checks above do not
  // end the test when they fail, so this line is still reached after a mismatch.
  std::fesetround(FE_TONEAREST);
}

TEST_F(NumberConversion, WritesPlainDecimalText) {
  const struct {
    // INT64_MIN has no positive counterpart in 64 bits, so code that negates the value before
    // writing its digits would overflow on it.
    std::int64_t value;
    std::u16string_view text;
  } cases[] = {{0, u"0"}, {160, u"160"}, {-5, u"-5"}, {INT64_MIN, u"-9223372036854775808"}};
  for (const auto& c : cases) EXPECT_EQ(ToUtf8(NumberText(c.value)), ToUtf8(c.text));
}

TEST_F(NumberConversion, UnknownOrUnsetLocaleUsesAPoint) {
  // The cast gives the null pointer the same type as the names; a bare nullptr would leave the
  // list without one common type.
  for (const char* name : {static_cast<const char*>(nullptr), "C", "xx_NOWHERE.UTF-8"}) {
    // LC_NUMERIC and LANG are cleared as well, since they would decide once LC_ALL is unset.
    const ScopedEnvironment all("LC_ALL", name), numeric("LC_NUMERIC", nullptr), lang("LANG", nullptr);
    EXPECT_EQ(DecimalSeparator(), u'.') << "locale " << (name ? name : "unset");
  }
}

// glibc keeps the search path of every locale it loads through LOCPATH for good, which the
// leak checker of a sanitizer build reports; only the test below sets LOCPATH.
extern "C" const char* __lsan_default_suppressions() { return "leak:argz_add_sep\n"; }

// A locale that writes "12,7". Compiled into a temporary folder when the system has none.
std::optional<std::string> CommaLocale() {
  // The search runs once, on the first call, and its outcome is kept, including the case that no
  // such locale could be had.
  static const std::optional<std::string> name = []() -> std::optional<std::string> {
    const char* candidate = "de_DE.UTF-8";
    auto available = [&] {
      // newlocale loads the locale without making it current, so the probe does not change the
      // number format of the process.
      const locale_t locale = newlocale(LC_NUMERIC_MASK, candidate, static_cast<locale_t>(0));
      if (locale != static_cast<locale_t>(0)) freelocale(locale);
      return locale != static_cast<locale_t>(0);
    };
    if (available()) return candidate;
    // Kept for the whole run: the C library reads the locale from here whenever it is chosen.
    static const testing::TempFolder locales;
    const std::filesystem::path& folder = locales.path();
    // The name of the compiled locale is the full path in the temporary folder, quoted for the
    // shell. If the tool or its sources are not installed the command fails, and the caller skips
    // its test.
    const std::string command = "localedef -i de_DE -f UTF-8 '" + (folder / candidate).string() + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return std::nullopt;
    // Set only after the compilation succeeded and left in place afterwards, because later lookups
    // of the locale have to find the folder too.
    setenv("LOCPATH", folder.c_str(), 1);
    if (available()) return candidate;
    return std::nullopt;
  }();
  return name;
}

TEST_F(NumberConversion, CommaLocaleReadsCommaDecimals) {
  const auto comma = CommaLocale();
  if (!comma) GTEST_SKIP() << "no locale with a decimal comma here";
  // The variables count in the C library's order: LC_ALL, then LC_NUMERIC, then LANG.
  const struct {
    // A null pointer leaves the variable unset, "" sets it to an empty text. The second row shows
    // that an empty LC_ALL does not count and LC_NUMERIC decides; in the fourth, "C" in LC_ALL
    // beats the comma locale in both others.
    const char* all;
    const char* numeric;
    const char* lang;
    char16_t separator;
  } cases[] = {
      {comma->c_str(), "C", "C", u','},         {"", comma->c_str(), "C", u','},
      {nullptr, nullptr, comma->c_str(), u','}, {"C", comma->c_str(), comma->c_str(), u'.'},
      {nullptr, "C", comma->c_str(), u'.'},
  };
  for (const auto& c : cases) {
    // The separator must follow the environment at each call; a value remembered from an earlier
    // row would fail once the expected one changes from ',' to '.'.
    const ScopedEnvironment all("LC_ALL", c.all), numeric("LC_NUMERIC", c.numeric), lang("LANG", c.lang);
    EXPECT_EQ(static_cast<int>(DecimalSeparator()), static_cast<int>(c.separator))
        << "LC_ALL=" << (c.all ? c.all : "(unset)") << " LC_NUMERIC=" << (c.numeric ? c.numeric : "(unset)");
  }
  const ScopedEnvironment all("LC_ALL", comma->c_str());
  // No separator is passed here, so the comma comes from the environment: 12,7 has the floor 12,
  // and the tie -2,5 goes to the even -2.
  EXPECT_EQ(ToInt16Floor(u"12,7"), 12);
  EXPECT_EQ(ToInt16Nearest(u"-2,5"), -2);
  // The point is now a foreign character, and the whole text is refused instead of being read as
  // 12.
  EXPECT_EQ(FailureOf([] { ParseNumber(u"12.7"); }), ErrorNumber::TypeMismatch);
  // Looking the separator up leaves the process's own number format alone.
  EXPECT_STREQ(localeconv()->decimal_point, ".");
}

}  // namespace
}  // namespace quizzle::platform
