// Quizzle's lower case (Unicode's simple mappings, one UTF-16 unit at a time) against the
// system's own, CharLowerBuffW, for every character of the Basic Multilingual Plane. Where the
// two differ the table below names the character and the reason; any other difference fails.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include "platform/lower_case.h"

namespace {

struct Difference {
  char16_t system;  // what CharLowerBuffW gives
  const char* why;
};

// Characters whose lower case the system gives otherwise, with the reason ours is kept.
const std::map<char16_t, Difference>& NamedDifferences() {
  // Unicode gives these capitals a small letter in another block; the system's table leaves them.
  // Ours lowers them, so a question shown with one matches an entry written with the letter.
  constexpr const char* kept = "Unicode's small form is a letter of another block, which ours gives";
  // Title-case digraphs: Unicode lowers them like their capital forms; the system leaves them.
  constexpr const char* titleCase = "a title-case digraph, which Unicode lowers like its capital";
  static const std::map<char16_t, Difference> differences = {
      {0x0130, {0x0130, "capital I with dot above: Unicode's simple small form is i; Turkish text matches"}},
      {0x01C5, {0x01C5, titleCase}},
      {0x01C8, {0x01C8, titleCase}},
      {0x01CB, {0x01CB, titleCase}},
      {0x01F2, {0x01F2, titleCase}},
      {0x03F4, {0x03F4, kept}},  // Greek capital theta symbol, small theta
      {0x1E9E, {0x1E9E, kept}},  // capital sharp s, small sharp s
      {0x2126, {0x2126, kept}},  // ohm sign, small omega
      {0x212A, {0x212A, kept}},  // kelvin sign, k
      {0x212B, {0x212B, kept}},  // angstrom sign, small a with ring above
  };
  return differences;
}

std::string Hex(char16_t c) {
  char text[8];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
  return text;
}

TEST(LowerCaseConformance, EveryBmpCharacterLowersAsTheSystemDoesOrTheDifferenceIsNamed) {
  std::size_t differing = 0;
  for (unsigned code = 0; code <= 0xFFFF; ++code) {
    const auto c = static_cast<char16_t>(code);
    if (c >= 0xD800 && c <= 0xDFFF) continue;  // halves of characters, which neither lowers
    wchar_t system = static_cast<wchar_t>(c);
    CharLowerBuffW(&system, 1);
    const char16_t ours = quizzle::platform::LowerCase(c);
    if (static_cast<char16_t>(system) == ours) continue;
    ++differing;
    const auto named = NamedDifferences().find(c);
    if (named == NamedDifferences().end()) {
      ADD_FAILURE() << Hex(c) << ": ours " << Hex(ours) << ", the system's " << Hex(static_cast<char16_t>(system))
                    << " (not named)";
    } else {
      EXPECT_EQ(named->second.system, static_cast<char16_t>(system)) << Hex(c) << ": " << named->second.why;
    }
  }
  EXPECT_EQ(differing, NamedDifferences().size()) << "a named difference no longer differs";
}

}  // namespace
