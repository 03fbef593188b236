// VariantChangeType, as a table run on both runtimes: our own on Linux and the system's under
// Wine. Each row states what the system's runtime gives; where ours deliberately gives something
// else, the row names the difference, and the reason stands beside it.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "automation/com_runtime.h"
#include "automation/ole_text.h"
#include "automation/variant.h"
#include "platform/utf16.h"

namespace {

using quizzle::automation::BstrView;
using quizzle::automation::Variant;

// Fills a raw VARIANT and hands it to Adopt. Only the type and its matching member are set, which
// is enough because a VT_R8 owns no memory.
Variant Real(double value) {
  VARIANT v;
  v.vt = VT_R8;
  v.dblVal = value;
  return Variant::Adopt(v);
}

// Kept apart from Real because the source type decides the text: 0.1f must read "0.1", although
// the same value widened to a double is about 0.100000001.
Variant Single(float value) {
  VARIANT v;
  v.vt = VT_R4;
  v.fltVal = value;
  return Variant::Adopt(v);
}

// For types that carry no value, such as VT_NULL. The value member stays unset, so a type whose
// value is read or freed must not be made this way.
Variant Typed(VARTYPE type) {
  VARIANT v;
  v.vt = type;
  return Variant::Adopt(v);
}

// A variant of `type` referring to `value`, which it does not own.
Variant ByReference(VARTYPE type, void* value) {
  // The pointer must stay valid for as long as the variant is converted, which is why the rows
  // below point at statics and namespace-scope variables.
  VARIANT v;
  V_VT(&v) = type | VT_BYREF;
  V_BYREF(&v) = value;
  return Variant::Adopt(v);
}

// COM marks an optional argument that was left out with this error code in a VT_ERROR, so the
// conversions have to treat it as an error value and not as the number in `scode`.
Variant Omitted() {
  VARIANT v;
  v.vt = VT_ERROR;
  v.scode = DISP_E_PARAMNOTFOUND;
  return Variant::Adopt(v);
}

// What a converted value reads as: its text for strings, otherwise its number.
std::string Shown(const VARIANT& v) {
  // Reals go through std::to_string, which prints six decimals, so the tables expect "42.000000"
  // and "0.010000". Booleans show their raw value, -1 or 0. Text is quoted, which tells the string
  // "-1" from the number -1.
  switch (v.vt) {
    case VT_BSTR: return "\"" + quizzle::platform::ToUtf8(BstrView(v.bstrVal)) + "\"";
    case VT_I2: return std::to_string(v.iVal);
    case VT_I4: return std::to_string(v.lVal);
    case VT_BOOL: return std::to_string(v.boolVal);
    case VT_R4: return std::to_string(v.fltVal);
    case VT_R8: return std::to_string(v.dblVal);
    // A type not listed here still gives readable text, so a failed comparison names the type that
    // came back.
    default: return "vt " + std::to_string(v.vt);
  }
}

// What one conversion gives: its result code and, when it succeeds, the value as Shown writes it.
struct Outcome {
  HRESULT hr;
  std::string shown;  // for a success
};

Outcome Ok(std::string shown) { return {S_OK, std::move(shown)}; }
// The text of a failure is left empty and is not compared, because the test looks at the value
// only after a success.
const Outcome Mismatch{DISP_E_TYPEMISMATCH, ""};
const Outcome Overflow{DISP_E_OVERFLOW, ""};

// Where our runtime deliberately parts from the system's.
struct Difference {
  // The outcome expected from our runtime in place of the system's, and the reason, which is added
  // to the failure message.
  Outcome ours;
  const char* why;
};

// The system reads digit grouping from the user's locale, so "1,5" is fifteen in one country and
// one and a half in another; a number typed into a chat must mean the same on every machine, so
// ours refuses grouped text instead of guessing.
const char* const Grouping = "digit grouping depends on the user's locale; ours reads text the same everywhere";
const char* const Currency = "the currency symbol depends on the user's locale";
const char* const NegativeForms = "the locale's accounting forms of a negative number, (5) and 5-, are not read";
const char* const RadixPrefix = "&H and &O are a notation of source code, not of a value a host passes";
const char* const NotANumber = "a NaN has no whole value; ours reports an overflow instead of making one up";
const char* const HashLiteral = "#TRUE# is a literal of a file notation, not a value a host passes";

// One row of the table. `source` is a function, so the variant is built when the test runs and not
// when the table is. The last two members have defaults, and most rows leave them out: no flags,
// and the same outcome on both runtimes.
struct Coercion {
  std::string name;
  std::function<Variant()> source;
  VARTYPE to;
  Outcome system;
  USHORT flags = 0;
  std::optional<Difference> difference = std::nullopt;
};

// GoogleTest finds this by argument-dependent lookup and prints a row by its name, as it has no
// other readable form for the struct.
void PrintTo(const Coercion& c, std::ostream* out) { *out << c.name; }

// What this build's runtime must give.
const Outcome& Expected(const Coercion& c) {
#ifdef _WIN32
  return c.system;
#else
  // A row without a difference holds our runtime to the system's outcome, so a new deviation fails
  // until it is written down with its reason.
  return c.difference ? c.difference->ours : c.system;
#endif
}

// Both tables, the typed values and the texts, are instantiated on this one suite and run through
// the same test body.
class VariantChangeTypeTable : public testing::TestWithParam<Coercion> {};

TEST_P(VariantChangeTypeTable, Converts) {
  const Coercion& c = GetParam();
  const Outcome& expected = Expected(c);
  Variant source = c.source();
  // Starts out empty, because VariantChangeType needs an initialised destination: it releases what
  // the destination held before storing the result.
  Variant target;
  const HRESULT hr = VariantChangeType(target.get(), source.get(), c.flags, c.to);
  const std::string why = c.difference ? std::string(" (deliberate difference: ") + c.difference->why + ")" : "";
  // An ASSERT, so that the value is not examined when the result code is already wrong. A row that
  // expects a failure ends its checks here.
  ASSERT_EQ(hr, expected.hr) << c.name << ": got 0x" << std::hex << hr << ", expected 0x" << expected.hr << why;
  if (SUCCEEDED(hr)) {
    EXPECT_EQ(target.type(), c.to) << c.name;
    EXPECT_EQ(Shown(*target.get()), expected.shown) << c.name << why;
  }
}

// GoogleTest builds the test's name from this, so row names must be unique within a table and hold
// only letters, digits and underscores.
std::string RowName(const testing::TestParamInfo<Coercion>& info) { return info.param.name; }

// The by-reference rows point at these two, so they live at namespace scope and outlast every
// test.
LONG number300 = 300;
VARIANT_BOOL trueValue = VARIANT_TRUE;

const Coercion kCoercions[] = {
    {"WholeNumberNarrows", [] { return Variant::FromInt32(7); }, VT_I2, Ok("7")},
    {"AboveThe16BitRange", [] { return Variant::FromInt32(32768); }, VT_I2, Overflow},
    {"BelowThe16BitRange", [] { return Variant::FromInt32(-32769); }, VT_I2, Overflow},
    {"HalfGoesToEvenDown", [] { return Real(2.5); }, VT_I2, Ok("2")},
    {"HalfGoesToEvenUp", [] { return Real(3.5); }, VT_I4, Ok("4")},
    {"NegativeHalfGoesToEven", [] { return Real(-2.5); }, VT_I4, Ok("-2")},
    {"NegativeHalfGoesToEvenAway", [] { return Real(-3.5); }, VT_I4, Ok("-4")},
    {"BelowAHalfGoesDown", [] { return Real(2.4999); }, VT_I2, Ok("2")},
    {"RoundingCanOverflow", [] { return Real(32767.5); }, VT_I2, Overflow},
    {"RoundingCanStayInRange", [] { return Real(-32768.4); }, VT_I2, Ok("-32768")},
    {"TooLargeForSinglePrecision", [] { return Real(1e300); }, VT_R4, Overflow},
    {"NotANumberHasNoWholeValue", [] { return Real(std::nan("")); }, VT_I4, Ok("2147483647"), 0,
     Difference{Overflow, NotANumber}},
    {"TrueIsMinusOne", [] { return Variant::FromBool(true); }, VT_I4, Ok("-1")},
    {"TrueAsText", [] { return Variant::FromBool(true); }, VT_BSTR, Ok("\"-1\"")},
    {"TrueAsAWord", [] { return Variant::FromBool(true); }, VT_BSTR, Ok("\"True\""), VARIANT_ALPHABOOL},
    {"WholeNumberAsText", [] { return Variant::FromInt16(-123); }, VT_BSTR, Ok("\"-123\"")},
    {"RealAsText", [] { return Real(2.5); }, VT_BSTR, Ok("\"2.5\"")},
    {"TenthAsText", [] { return Real(0.1); }, VT_BSTR, Ok("\"0.1\"")},
    {"LargeRealAsText", [] { return Real(1e20); }, VT_BSTR, Ok("\"1E+20\"")},
    {"SingleAsText", [] { return Single(0.1f); }, VT_BSTR, Ok("\"0.1\"")},
    {"EmptyIsZero", [] { return Variant(); }, VT_I4, Ok("0")},
    {"EmptyIsEmptyText", [] { return Variant(); }, VT_BSTR, Ok("\"\"")},
    {"EmptyIsFalse", [] { return Variant(); }, VT_BOOL, Ok("0")},
    {"NullIsNoValue", [] { return Typed(VT_NULL); }, VT_I4, Mismatch},
    // An omitted argument is an error value, which is no number, text or Boolean.
    {"OmittedIsNoWholeNumber", Omitted, VT_I2, Mismatch},
    {"OmittedIsNoText", Omitted, VT_BSTR, Mismatch},
    {"OmittedIsNoBoolean", Omitted, VT_BOOL, Mismatch},
    {"ByReferenceNumber", [] { return ByReference(VT_I4, &number300); }, VT_I2, Ok("300")},
    {"ByReferenceBoolean", [] { return ByReference(VT_BOOL, &trueValue); }, VT_I2, Ok("-1")},
    {"ByReferenceText",
     [] {
       // Static, because the variant made on the next line holds only the address of this BSTR
       // variable and is used after the lambda has returned.
       static BSTR text = SysAllocString(quizzle::automation::OleText(u"17"));
       return ByReference(VT_BSTR, &text);
     },
     VT_I4, Ok("17")},
    {"ByReferenceVariant",
     [] {
       // The outer variant refers to this one, so the conversion has to follow the reference first
       // and then round: 6.5 goes to the even 6.
       static VARIANT inner = *Real(6.5).get();
       return ByReference(VT_VARIANT, &inner);
     },
     VT_I4, Ok("6")},
};

INSTANTIATE_TEST_SUITE_P(Values, VariantChangeTypeTable, testing::ValuesIn(kCoercions), RowName);

// Text to each of the four types a host's arguments are declared with. `ours` names the reason
// when our runtime refuses text the system reads.
struct TextRow {
  // One text with its four outcomes on the system's runtime. TextCoercions turns each such row
  // into four Coercion rows.
  const char* name;
  std::u16string text;
  Outcome toI2, toI4, toBool, toR8;
  const char* ours = nullptr;
};

// A number is true when it is not zero before rounding: "1E-2" gives 0 as a whole number but -1 as
// a Boolean. Range is judged per target: "99999" overflows 16 bits and fits 32, while "1e400" is
// too large even for a double and so fails for all four, the Boolean included.
const TextRow kTexts[] = {
    {"Digits", u"42", Ok("42"), Ok("42"), Ok("-1"), Ok("42.000000")},
    {"BlanksAndSign", u" -7 ", Ok("-7"), Ok("-7"), Ok("-1"), Ok("-7.000000")},
    {"PlusSign", u"+3", Ok("3"), Ok("3"), Ok("-1"), Ok("3.000000")},
    {"HalfEvenDown", u"2.5", Ok("2"), Ok("2"), Ok("-1"), Ok("2.500000")},
    {"HalfEvenUp", u"3.5", Ok("4"), Ok("4"), Ok("-1"), Ok("3.500000")},
    {"NegativeHalf", u"-2.5", Ok("-2"), Ok("-2"), Ok("-1"), Ok("-2.500000")},
    {"Exponent", u"1e3", Ok("1000"), Ok("1000"), Ok("-1"), Ok("1000.000000")},
    {"NegativeExponent", u"1E-2", Ok("0"), Ok("0"), Ok("-1"), Ok("0.010000")},
    {"LeadingPoint", u"+.25", Ok("0"), Ok("0"), Ok("-1"), Ok("0.250000")},
    {"TrailingPoint", u"5.", Ok("5"), Ok("5"), Ok("-1"), Ok("5.000000")},
    {"LonePoint", u".", Mismatch, Mismatch, Mismatch, Mismatch},
    {"Word", u"abc", Mismatch, Mismatch, Mismatch, Mismatch},
    {"Empty", u"", Mismatch, Mismatch, Mismatch, Mismatch},
    {"OnlyBlanks", u"  ", Mismatch, Mismatch, Mismatch, Mismatch},
    {"TrailingLetters", u"12abc", Mismatch, Mismatch, Mismatch, Mismatch},
    {"InfinityWord", u"inf", Mismatch, Mismatch, Mismatch, Mismatch},
    {"NanWord", u"nan", Mismatch, Mismatch, Mismatch, Mismatch},
    {"CommaFraction", u"1,5", Ok("15"), Ok("15"), Ok("-1"), Ok("15.000000"), Grouping},
    {"ThousandsSeparator", u"1,000", Ok("1000"), Ok("1000"), Ok("-1"), Ok("1000.000000"), Grouping},
    {"HexPrefix", u"&H10", Ok("16"), Ok("16"), Ok("-1"), Ok("16.000000"), RadixPrefix},
    {"HexAllOnes", u"&HFFFF", Ok("-1"), Ok("65535"), Ok("-1"), Ok("65535.000000"), RadixPrefix},
    {"OctalPrefix", u"&O17", Ok("15"), Ok("15"), Ok("-1"), Ok("15.000000"), RadixPrefix},
    {"CHexPrefix", u"0x10", Mismatch, Mismatch, Mismatch, Mismatch},
    {"Parenthesised", u"(5)", Ok("-5"), Ok("-5"), Ok("-1"), Ok("-5.000000"), NegativeForms},
    {"TrailingMinus", u"5-", Ok("-5"), Ok("-5"), Ok("-1"), Ok("-5.000000"), NegativeForms},
    {"CurrencySymbol", u"$5", Ok("5"), Ok("5"), Ok("-1"), Ok("5.000000"), Currency},
    {"HashTrue", u"#TRUE#", Mismatch, Mismatch, Ok("-1"), Mismatch, HashLiteral},
    {"LeadingNoBreakSpace", u"\u00A05", Ok("5"), Ok("5"), Ok("-1"), Ok("5.000000")},
    {"TrailingNoBreakSpace", u"5\u00A0", Ok("5"), Ok("5"), Ok("-1"), Ok("5.000000")},
    {"Tabs", u"\t8\t", Ok("8"), Ok("8"), Ok("-1"), Ok("8.000000")},
    {"TrueWord", u"True", Mismatch, Mismatch, Ok("-1"), Mismatch},
    {"TrueMixedCase", u"tRUE", Mismatch, Mismatch, Ok("-1"), Mismatch},
    {"FalseWord", u"False", Mismatch, Mismatch, Ok("0"), Mismatch},
    {"YesWord", u"yes", Mismatch, Mismatch, Mismatch, Mismatch},
    {"Above16Bits", u"99999", Overflow, Ok("99999"), Ok("-1"), Ok("99999.000000")},
    {"Below16Bits", u"-32769", Overflow, Ok("-32769"), Ok("-1"), Ok("-32769.000000")},
    {"Above32Bits", u"2147483648", Overflow, Overflow, Ok("-1"), Ok("2147483648.000000")},
    {"InnerBlank", u"1 000", Mismatch, Mismatch, Mismatch, Mismatch},
    {"DoubleSign", u"--5", Mismatch, Mismatch, Mismatch, Mismatch},
    {"DanglingExponent", u"5e", Mismatch, Mismatch, Mismatch, Mismatch},
    {"HugeExponent", u"1e400", Overflow, Overflow, Overflow, Overflow},
};

// Expands each text into one row per target type. "HashTrue" shows how differences are set: the
// system reads it only as a Boolean, so just HashTrueToBOOL gets one, and the other three rows
// expect the same mismatch on both runtimes.
std::vector<Coercion> TextCoercions() {
  std::vector<Coercion> rows;
  for (const TextRow& row : kTexts) {
    // Captures its own copy of the text, so the row does not depend on `row`, and each call makes
    // a new string variant.
    const auto source = [text = row.text] { return Variant::FromString(text); };
    // The first member becomes the end of the row's name, as in "DigitsToI2", which keeps the four
    // rows of a text apart.
    const std::pair<const char*, std::pair<VARTYPE, Outcome>> targets[] = {{"I2", {VT_I2, row.toI2}},
                                                                           {"I4", {VT_I4, row.toI4}},
                                                                           {"BOOL", {VT_BOOL, row.toBool}},
                                                                           {"R8", {VT_R8, row.toR8}}};
    for (const auto& [suffix, target] : targets) {
      Coercion c{std::string(row.name) + "To" + suffix, source, target.first, target.second};
      // Ours refuses what the system reads; what the system refuses, ours refuses too.
      if (row.ours != nullptr && SUCCEEDED(target.second.hr)) c.difference = Difference{Mismatch, row.ours};
      rows.push_back(std::move(c));
    }
  }
  return rows;
}

// The prefix "Text" keeps these tests apart from those under "Values", so the two tables may use
// the same row name.
INSTANTIATE_TEST_SUITE_P(Text, VariantChangeTypeTable, testing::ValuesIn(TextCoercions()), RowName);

// Source and target are the same variant here, so the runtime must finish reading the text before
// it frees the string and stores the number.
TEST(VariantChangeType, ConvertsInPlaceFreeingTheOldValue) {
  Variant value = Variant::FromString(u"12");
  ASSERT_EQ(VariantChangeType(value.get(), value.get(), 0, VT_I2), S_OK);
  EXPECT_EQ(value.type(), VT_I2);
  EXPECT_EQ(value.get()->iVal, 12);
}

// The target already has the requested type, so the type alone could not reveal a change; the
// value 99 does. The runtime must therefore convert first and clear the target only once that has
// succeeded.
TEST(VariantChangeType, AFailedConversionLeavesTheTargetAlone) {
  Variant source = Variant::FromString(u"twelve");
  Variant target = Variant::FromInt32(99);
  EXPECT_EQ(VariantChangeType(target.get(), source.get(), 0, VT_I4), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(target.type(), VT_I4);
  EXPECT_EQ(target.get()->lVal, 99);
}

}  // namespace
