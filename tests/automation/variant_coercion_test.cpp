#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "automation/com_runtime.h"
#include "automation/ole_text.h"
#include "automation/variant.h"
#include "platform/utf16.h"

namespace {

using quizzle::automation::BstrView;
using quizzle::automation::Variant;

Variant Real(double value) {
  VARIANT v;
  v.vt = VT_R8;
  v.dblVal = value;
  return Variant::Adopt(v);
}

Variant Single(float value) {
  VARIANT v;
  v.vt = VT_R4;
  v.fltVal = value;
  return Variant::Adopt(v);
}

Variant Typed(VARTYPE type) {
  VARIANT v;
  v.vt = type;
  return Variant::Adopt(v);
}

// What a converted value reads as: its text for strings, otherwise its number.
std::string Shown(const VARIANT& v) {
  switch (v.vt) {
    case VT_BSTR: return "\"" + quizzle::platform::ToUtf8(BstrView(v.bstrVal)) + "\"";
    case VT_I2: return std::to_string(v.iVal);
    case VT_I4: return std::to_string(v.lVal);
    case VT_BOOL: return std::to_string(v.boolVal);
    case VT_R4: return std::to_string(v.fltVal);
    case VT_R8: return std::to_string(v.dblVal);
    default: return "vt " + std::to_string(v.vt);
  }
}

struct Coercion {
  const char* what;
  std::function<Variant()> source;
  VARTYPE to;
  HRESULT hr;
  std::string shown;  // for a success
  USHORT flags = 0;
};

class VariantChangeTypeTable : public testing::TestWithParam<Coercion> {};

TEST_P(VariantChangeTypeTable, Converts) {
  const Coercion& c = GetParam();
  Variant source = c.source();
  Variant target;
  const HRESULT hr = VariantChangeType(target.get(), source.get(), c.flags, c.to);
  ASSERT_EQ(hr, c.hr) << c.what << ": got 0x" << std::hex << hr << ", expected 0x" << c.hr;
  if (SUCCEEDED(hr)) {
    EXPECT_EQ(target.type(), c.to) << c.what;
    EXPECT_EQ(Shown(*target.get()), c.shown) << c.what;
  }
}

LONG number300 = 300;

const Coercion kCoercions[] = {
    {"whole numbers narrow", [] { return Variant::FromInt32(7); }, VT_I2, S_OK, "7"},
    {"above the 16-bit range", [] { return Variant::FromInt32(32768); }, VT_I2, DISP_E_OVERFLOW, ""},
    {"below the 16-bit range", [] { return Variant::FromInt32(-32769); }, VT_I2, DISP_E_OVERFLOW, ""},
    {"a half goes to even, down", [] { return Real(2.5); }, VT_I2, S_OK, "2"},
    {"a half goes to even, up", [] { return Real(3.5); }, VT_I4, S_OK, "4"},
    {"a negative half goes to even", [] { return Real(-2.5); }, VT_I4, S_OK, "-2"},
    {"a negative half goes to even, away", [] { return Real(-3.5); }, VT_I4, S_OK, "-4"},
    {"below a half goes down", [] { return Real(2.4999); }, VT_I2, S_OK, "2"},
    {"rounding can overflow", [] { return Real(32767.5); }, VT_I2, DISP_E_OVERFLOW, ""},
    {"rounding can stay in range", [] { return Real(-32768.4); }, VT_I2, S_OK, "-32768"},
    {"too large for single precision", [] { return Real(1e300); }, VT_R4, DISP_E_OVERFLOW, ""},
    {"not a number has no whole value", [] { return Real(std::nan("")); }, VT_I4, DISP_E_OVERFLOW, ""},
    {"decimal text", [] { return Variant::FromString(u"42"); }, VT_I4, S_OK, "42"},
    {"text with blanks and a sign", [] { return Variant::FromString(u" -7 "); }, VT_I2, S_OK, "-7"},
    {"text with a fraction rounds", [] { return Variant::FromString(u"2.5"); }, VT_I2, S_OK, "2"},
    {"text with an exponent", [] { return Variant::FromString(u"1e3"); }, VT_I4, S_OK, "1000"},
    {"text to a real", [] { return Variant::FromString(u"+.25"); }, VT_R8, S_OK, "0.250000"},
    {"words are no number", [] { return Variant::FromString(u"abc"); }, VT_I4, DISP_E_TYPEMISMATCH, ""},
    {"empty text is no number", [] { return Variant::FromString(u""); }, VT_I4, DISP_E_TYPEMISMATCH, ""},
    {"trailing letters", [] { return Variant::FromString(u"12abc"); }, VT_I4, DISP_E_TYPEMISMATCH, ""},
    {"infinity is no number", [] { return Variant::FromString(u"inf"); }, VT_R8, DISP_E_TYPEMISMATCH, ""},
    {"a comma is no decimal point", [] { return Variant::FromString(u"1,5"); }, VT_R8, DISP_E_TYPEMISMATCH, ""},
    {"text above the range", [] { return Variant::FromString(u"99999"); }, VT_I2, DISP_E_OVERFLOW, ""},
    {"True in any case", [] { return Variant::FromString(u"tRUE"); }, VT_BOOL, S_OK, "-1"},
    {"False", [] { return Variant::FromString(u"False"); }, VT_BOOL, S_OK, "0"},
    {"a nonzero number is True", [] { return Variant::FromString(u"5"); }, VT_BOOL, S_OK, "-1"},
    {"True is -1", [] { return Variant::FromBool(true); }, VT_I4, S_OK, "-1"},
    {"True as text", [] { return Variant::FromBool(true); }, VT_BSTR, S_OK, "\"-1\""},
    {"True as a word", [] { return Variant::FromBool(true); }, VT_BSTR, S_OK, "\"True\"", VARIANT_ALPHABOOL},
    {"whole number as text", [] { return Variant::FromInt16(-123); }, VT_BSTR, S_OK, "\"-123\""},
    {"real as text", [] { return Real(2.5); }, VT_BSTR, S_OK, "\"2.5\""},
    {"a tenth as text", [] { return Real(0.1); }, VT_BSTR, S_OK, "\"0.1\""},
    {"large real as text", [] { return Real(1e20); }, VT_BSTR, S_OK, "\"1E+20\""},
    {"single as text", [] { return Single(0.1f); }, VT_BSTR, S_OK, "\"0.1\""},
    {"empty is zero", [] { return Variant(); }, VT_I4, S_OK, "0"},
    {"empty is empty text", [] { return Variant(); }, VT_BSTR, S_OK, "\"\""},
    {"empty is False", [] { return Variant(); }, VT_BOOL, S_OK, "0"},
    {"null is no value", [] { return Typed(VT_NULL); }, VT_I4, DISP_E_TYPEMISMATCH, ""},
    {"by reference number",
     [] {
       VARIANT v;
       v.vt = VT_I4 | VT_BYREF;
       v.plVal = &number300;
       return Variant::Adopt(v);
     },
     VT_I2, S_OK, "300"},
    {"by reference text",
     [] {
       VARIANT v;
       v.vt = VT_BSTR | VT_BYREF;
       static BSTR text = SysAllocString(u"17");
       v.pbstrVal = &text;
       return Variant::Adopt(v);
     },
     VT_I4, S_OK, "17"},
    {"by reference variant",
     [] {
       static VARIANT inner = *Real(6.5).get();
       VARIANT v;
       v.vt = VT_VARIANT | VT_BYREF;
       v.pvarVal = &inner;
       return Variant::Adopt(v);
     },
     VT_I4, S_OK, "6"},
};

INSTANTIATE_TEST_SUITE_P(Coercions, VariantChangeTypeTable, testing::ValuesIn(kCoercions));

TEST(VariantChangeType, ConvertsInPlaceFreeingTheOldValue) {
  Variant value = Variant::FromString(u"12");
  ASSERT_EQ(VariantChangeType(value.get(), value.get(), 0, VT_I2), S_OK);
  EXPECT_EQ(value.type(), VT_I2);
  EXPECT_EQ(value.get()->iVal, 12);
}

TEST(VariantChangeType, AFailedConversionLeavesTheTargetAlone) {
  Variant source = Variant::FromString(u"twelve");
  Variant target = Variant::FromInt32(99);
  EXPECT_EQ(VariantChangeType(target.get(), source.get(), 0, VT_I4), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(target.type(), VT_I4);
  EXPECT_EQ(target.get()->lVal, 99);
}

}  // namespace
