// VariantChangeType: the conversions among numbers, Booleans and text that late-bound callers
// rely on when a member is declared with one type and handed another.
#include <cctype>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "automation/mirror/bstr.h"
#include "automation/mirror/interfaces.h"
#include "automation/mirror/variant_type.h"
#include "platform/ascii_text.h"
#include "platform/number_text.h"

namespace {

// A converted number before it is stored: whole numbers stay exact, reals stay reals.
struct Number {
  // Tells which of the two fields below counts; the other one is set to 0.
  bool isReal;
  std::int64_t whole;
  double real;
};

// VT_BOOL counts as a number here, but VT_EMPTY does not, so Convert tests for an empty source
// separately when the target is text.
bool IsNumberType(VARTYPE vt) {
  return vt == VT_UI1 || vt == VT_I2 || vt == VT_I4 || vt == VT_R4 || vt == VT_R8 || vt == VT_BOOL;
}

// Reads the numeric value of a by-value variant: an empty one is 0, and a true Boolean is -1
// whatever non-zero value it stores. Types with no numeric reading, such as VT_NULL or an object,
// give nullopt, which Convert turns into a type mismatch.
std::optional<Number> NumberOf(const VARIANT& v) {
  switch (v.vt) {
    case VT_EMPTY: return Number{false, 0, 0};
    case VT_UI1: return Number{false, v.bVal, 0};
    case VT_I2: return Number{false, v.iVal, 0};
    case VT_I4: return Number{false, v.lVal, 0};
    case VT_BOOL: return Number{false, v.boolVal ? -1 : 0, 0};
    case VT_R4: return Number{true, 0, v.fltVal};
    case VT_R8: return Number{true, 0, v.dblVal};
    default: return std::nullopt;
  }
}

constexpr char16_t NoBreakSpace = 0xA0;

// Plain decimal text with optional blanks (a no-break space is one) around it, a sign, a '.'
// fraction and an exponent.
std::optional<double> ParseDecimal(std::u16string_view text) {
  std::string ascii;
  for (char16_t c : text) {
    if (c == NoBreakSpace) c = u' ';
    // Refusing everything outside ASCII here is what makes the narrowing cast below lossless.
    if (c > 0x7F) return std::nullopt;
    ascii.push_back(static_cast<char>(c));
  }
  std::string_view body = quizzle::platform::TrimBlanks(ascii);
  if (body.empty()) return std::nullopt;
  bool negative = false;
  // The sign is taken off by hand because from_chars does not accept a leading '+'. A second sign
  // then fails the digit test, so "+-5" is refused while " -1.5e3 " gives -1500.
  if (body.front() == '+' || body.front() == '-') {
    negative = body.front() == '-';
    body.remove_prefix(1);
  }
  // from_chars would also take "inf" and "nan"; a number starts with a digit or a point.
  if (body.empty() || !(std::isdigit(static_cast<unsigned char>(body.front())) || body.front() == '.'))
    return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), value);
  if (error == std::errc::result_out_of_range) return HUGE_VAL;  // reported as overflow below
  // The whole body must be used up: "12abc" parses as 12 but stops early, so it is no number.
  if (error != std::errc() || end != body.data() + body.size()) return std::nullopt;
  return negative ? -value : value;
}

// Widens each char to one UTF-16 unit, which is right only for ASCII. The tag is set after the
// allocation has succeeded, so on failure `out` still says VT_EMPTY and clearing it frees nothing.
HRESULT StoreText(const std::string& ascii, VARIANT* out) {
  const std::u16string text(ascii.begin(), ascii.end());
  out->bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  if (out->bstrVal == nullptr) return E_OUTOFMEMORY;
  out->vt = VT_BSTR;
  return S_OK;
}

// Writes at most `significantDigits` digits, in fixed or exponent form depending on size, and
// drops trailing zeros. The float nearest 0.1 comes out as "0.1" at 7 digits, and the double 1e20
// as "1E+20" at 15.
template <class Value>
std::string ShortestText(Value value, int significantDigits) {
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, significantDigits);
  std::string text(buffer, result.ptr);
  for (char& c : text)
    if (c == 'e') c = 'E';
  return text;
}

HRESULT NumberToText(const VARIANT& source, USHORT flags, VARIANT* out) {
  switch (source.vt) {
    case VT_EMPTY: return StoreText("", out);
    case VT_BOOL:
      if (flags & VARIANT_ALPHABOOL) return StoreText(source.boolVal ? "True" : "False", out);
      return StoreText(source.boolVal ? "-1" : "0", out);
    case VT_R4: return StoreText(ShortestText(source.fltVal, 7), out);
    case VT_R8: return StoreText(ShortestText(source.dblVal, 15), out);
    // Only VT_UI1, VT_I2 and VT_I4 get here, because Convert admits just numbers and VT_EMPTY and
    // the cases above take the rest. NumberOf therefore has a value to dereference.
    default: return StoreText(std::to_string(NumberOf(source)->whole), out);
  }
}

template <class Whole>
HRESULT StoreWhole(const Number& n, Whole* field, std::int64_t low, std::int64_t high) {
  std::int64_t whole = n.whole;
  if (n.isReal) {
    const double rounded = quizzle::platform::RoundHalfToEven(n.real);
    // The range is tested on the double because casting one that does not fit is undefined. The
    // negated form also catches NaN, for which both comparisons are false.
    if (!(rounded >= static_cast<double>(low) && rounded <= static_cast<double>(high))) return DISP_E_OVERFLOW;
    whole = static_cast<std::int64_t>(rounded);
  }
  if (whole < low || whole > high) return DISP_E_OVERFLOW;
  *field = static_cast<Whole>(whole);
  return S_OK;
}

// Stores `n` as the given number type and sets the tag only on success. A failed call may return
// early but leaves the tag of `out` alone, so its owner can still clear it.
HRESULT StoreNumber(const Number& n, VARTYPE type, VARIANT* out) {
  HRESULT hr = S_OK;
  switch (type) {
    case VT_UI1: hr = StoreWhole(n, &out->bVal, 0, UINT8_MAX); break;
    case VT_I2: hr = StoreWhole(n, &out->iVal, INT16_MIN, INT16_MAX); break;
    case VT_I4: hr = StoreWhole(n, &out->lVal, INT32_MIN, INT32_MAX); break;
    case VT_BOOL:
      if (n.isReal && std::isinf(n.real)) return DISP_E_OVERFLOW;  // text beyond any real number
      out->boolVal = (n.isReal ? n.real != 0 : n.whole != 0) ? VARIANT_TRUE : VARIANT_FALSE;
      break;
    case VT_R8:
      if (n.isReal && std::isinf(n.real)) return DISP_E_OVERFLOW;
      out->dblVal = n.isReal ? n.real : static_cast<double>(n.whole);
      break;
    case VT_R4: {
      const double value = n.isReal ? n.real : static_cast<double>(n.whole);
      // Tested before the cast, since a double beyond the float range must not be narrowed: 1e39
      // is above FLT_MAX and gives DISP_E_OVERFLOW.
      if (std::isinf(value) || std::fabs(value) > FLT_MAX) return DISP_E_OVERFLOW;
      out->fltVal = static_cast<float>(value);
      break;
    }
    default: return DISP_E_TYPEMISMATCH;
  }
  if (SUCCEEDED(hr)) out->vt = type;
  return hr;
}

HRESULT TextToNumber(BSTR text, VARTYPE type, VARIANT* out) {
  // A null BSTR is read as empty text, which ParseDecimal refuses. The length is the counted one,
  // so a NUL inside the text does not end it.
  const std::u16string_view view(text == nullptr ? u"" : text, SysStringLen(text));
  // The words are accepted only for a Boolean target and without blanks around them. Other text
  // falls through to the number rule, where "0" is false and "2" is true.
  if (type == VT_BOOL) {
    if (quizzle::platform::EqualsIgnoringAsciiCase(view, u"true") ||
        quizzle::platform::EqualsIgnoringAsciiCase(view, u"false")) {
      out->boolVal = quizzle::platform::EqualsIgnoringAsciiCase(view, u"true") ? VARIANT_TRUE : VARIANT_FALSE;
      out->vt = VT_BOOL;
      return S_OK;
    }
  }
  const std::optional<double> value = ParseDecimal(view);
  if (!value) return DISP_E_TYPEMISMATCH;
  // Text is always passed on as a real, so "2.5" to VT_I4 goes through the rounding in StoreWhole
  // and gives 2.
  return StoreNumber(Number{true, 0, *value}, type, out);
}

// Converts a by-value source into a fresh `out`.
HRESULT Convert(const VARIANT& source, USHORT flags, VARTYPE type, VARIANT* out) {
  // Equal types are settled first, so the branches below can rely on the source and target types
  // being different.
  if (source.vt == type) return VariantCopy(out, &source);
  // `out` is fresh and so already VT_EMPTY; there is nothing to store.
  if (type == VT_EMPTY) return S_OK;
  if (source.vt == VT_DISPATCH && type != VT_UNKNOWN) {
    // An object stands for its value property.
    if ((flags & VARIANT_NOVALUEPROP) || source.pdispVal == nullptr) return DISP_E_TYPEMISMATCH;
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    VARIANT value;
    VariantInit(&value);
    HRESULT hr = source.pdispVal->Invoke(DISPID_VALUE, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none,
                                         &value, nullptr, nullptr);
    // The added flag stops a second lookup: if the value property is itself an object, the nested
    // call ends in a type mismatch instead of following a chain of objects.
    if (SUCCEEDED(hr)) hr = Convert(value, flags | VARIANT_NOVALUEPROP, type, out);
    VariantClear(&value);
    return hr;
  }
  if ((source.vt == VT_DISPATCH || source.vt == VT_UNKNOWN) && (type == VT_UNKNOWN || type == VT_DISPATCH)) {
    if (source.punkVal == nullptr) {
      out->vt = type;
      out->punkVal = nullptr;
      return S_OK;
    }
    // The reference that QueryInterface returns becomes the one `out` owns. The tag is set only
    // after success, so a failed query leaves nothing to release.
    const HRESULT hr = source.punkVal->QueryInterface(type == VT_DISPATCH ? IID_IDispatch : IID_IUnknown,
                                                      reinterpret_cast<void**>(&out->punkVal));
    if (FAILED(hr)) return DISP_E_TYPEMISMATCH;
    out->vt = type;
    return S_OK;
  }
  if (type == VT_BSTR && (IsNumberType(source.vt) || source.vt == VT_EMPTY)) return NumberToText(source, flags, out);
  if (IsNumberType(type)) {
    if (source.vt == VT_BSTR) return TextToNumber(source.bstrVal, type, out);
    if (const std::optional<Number> n = NumberOf(source)) return StoreNumber(*n, type, out);
  }
  return DISP_E_TYPEMISMATCH;
}

// Says which target types may be asked for at all; others are DISP_E_BADVARTYPE. VT_NULL, VT_ERROR
// and arrays pass, but Convert has no conversion to them and succeeds only when the source, or an
// object's value property, already has that very type.
bool IsConvertibleTarget(VARTYPE type) {
  return type == VT_EMPTY || type == VT_NULL || type == VT_ERROR || type == VT_BSTR || type == VT_DISPATCH ||
         type == VT_UNKNOWN || IsNumberType(type) || (type & VT_ARRAY);
}

}  // namespace

// Works on two temporaries: `value`, an owned copy of the source, and `converted`, the result.
// `target` must already be an initialised variant because it is cleared before it is overwritten.
HRESULT VariantChangeType(VARIANTARG* target, const VARIANTARG* source, USHORT flags, VARTYPE type) {
  if (target == nullptr || source == nullptr) return E_INVALIDARG;
  if ((type & VT_BYREF) || !IsConvertibleTarget(type)) return DISP_E_BADVARTYPE;
  VARIANT value;  // the source with any reference followed
  VariantInit(&value);
  HRESULT hr = VariantCopyInd(&value, source);
  if (FAILED(hr)) return hr;
  VARIANT converted;
  VariantInit(&converted);
  hr = Convert(value, flags, type, &converted);
  // The result holds its own copies and references by now, so the temporary can go whether or not
  // the conversion worked.
  VariantClear(&value);
  if (FAILED(hr)) {
    VariantClear(&converted);
    return hr;
  }
  // Only now is `target` touched, so a failed conversion leaves it as it was.
  VariantClear(target);
  *target = converted;
  return S_OK;
}
