/*
 * Checks lower-casing of UTF-16 text and the comparison, search and hash that ignore case. The
 * mapping is tested unit by unit first, then on whole texts; the hash is tested against LowerCase,
 * since texts that differ in case alone must hash alike. The global operator new is replaced by a
 * counting one, which lets the comparison test prove that no memory is allocated while two texts
 * are compared.
 */
#include "platform/lower_case.h"

#include <cstdlib>
#include <new>

#include <gtest/gtest.h>

#include "platform/utf16.h"

// Counts the allocations made on this thread, to show the comparisons make none.
namespace {
// One counter per thread needs no lock, and allocations on other threads cannot disturb the
// difference a test measures.
thread_local int allocations = 0;
}  // namespace

// This replaces the allocator for the whole program the file is linked into, not just for these
// tests. The standard array form calls it by default, so array allocations count as well.
// malloc(0) may return null without having failed, hence at least one byte is requested and null
// can only mean that memory ran out.
void* operator new(std::size_t size) {
  ++allocations;
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
// Memory from malloc has to go back through free, so both forms of delete are replaced along with
// new; the compiler may choose the sized one when it knows the size.
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace quizzle::platform {
namespace {

// Many rows sit at the edges of ranges, where a rule by offset or by odd and even goes wrong.
// U+0139 and U+0147 are odd capitals, U+0149 is a small letter that stays, and from U+014A the
// capitals are even. U+00D7 is a sign in the middle of the capitals, and the lone surrogate 0xD83D
// must come back unchanged.
TEST(LowerCase, MapsCapitalsOfEachCoveredScript) {
  const struct {
    char16_t capital;
    char16_t small;
  } cases[] = {
      {u'A', u'a'},
      {u'Z', u'z'},
      {u'a', u'a'},
      {u'@', u'@'},
      {u'[', u'['},
      {u'\u00C0', u'\u00E0'},
      {u'\u00D6', u'\u00F6'},
      {u'\u00D7', u'\u00D7'},
      {u'\u00DE', u'\u00FE'},
      {u'\u00DF', u'\u00DF'},
      {u'\u0100', u'\u0101'},
      {u'\u0130', u'i'},
      {u'\u0139', u'\u013A'},
      {u'\u0147', u'\u0148'},
      {u'\u0149', u'\u0149'},
      {u'\u014A', u'\u014B'},
      {u'\u0178', u'\u00FF'},
      {u'\u017D', u'\u017E'},
      {u'\u017F', u'\u017F'},
      {u'\u0386', u'\u03AC'},
      {u'\u0388', u'\u03AD'},
      {u'\u038C', u'\u03CC'},
      {u'\u038F', u'\u03CE'},
      {u'\u0391', u'\u03B1'},
      {u'\u03A3', u'\u03C3'},
      {u'\u03C2', u'\u03C2'},
      {u'\u03AB', u'\u03CB'},
      {u'\u0401', u'\u0451'},
      {u'\u0410', u'\u0430'},
      {u'\u042F', u'\u044F'},
      {u'\u0460', u'\u0461'},
      {u'\u04C0', u'\u04CF'},
      {u'\u04C1', u'\u04C2'},
      {u'\u04D0', u'\u04D1'},
      {u'\u052E', u'\u052F'},
      {u'\u1E9E', u'\u00DF'},
      {u'\xD83D', u'\xD83D'},
      // Beyond the alphabets above: Romanian, Latin Extended-B (a title-case digraph too),
      // Vietnamese, Armenian, Georgian, Cherokee, Glagolitic, letter-like signs, Roman numerals,
      // circled letters and fullwidth forms; small letters and signs stay.
      {u'\u0218', u'\u0219'},
      {u'\u021A', u'\u021B'},
      {u'\u01C4', u'\u01C6'},
      {u'\u01C5', u'\u01C6'},
      {u'\u0181', u'\u0253'},
      {u'\u1EA0', u'\u1EA1'},
      {u'\u1EF8', u'\u1EF9'},
      {u'\u0531', u'\u0561'},
      {u'\u10A0', u'\u2D00'},
      {u'\u1C90', u'\u10D0'},
      {u'\u13A0', u'\uAB70'},
      {u'\u2C00', u'\u2C30'},
      {u'\u212A', u'k'},
      {u'\u2126', u'\u03C9'},
      {u'\u2160', u'\u2170'},
      {u'\u24B6', u'\u24D0'},
      {u'\uFF21', u'\uFF41'},
      {u'\uFF3A', u'\uFF5A'},
      {u'\u0219', u'\u0219'},
      {u'\u2D00', u'\u2D00'},
      {u'\uFF5A', u'\uFF5A'},
      {u'\u20AC', u'\u20AC'},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(static_cast<int>(LowerCase(c.capital)), static_cast<int>(c.small))
        << "for U+" << std::hex << static_cast<int>(c.capital);
  }
}

TEST(LowerCase, TextKeepsItsLength) {
  // Each unit maps to exactly one unit, so positions in the lowered text match the original.
  // U+0130 becomes a plain 'i' and not an 'i' with a combining dot, and the emoji, two surrogates,
  // passes through unchanged.
  const std::u16string text = u"Q #1: \u0130STANBUL \u0416\u0423\u0420\u041D\u0410\u041B \U0001F600";
  const std::u16string lowered = LowerCase(text);
  EXPECT_EQ(lowered.size(), text.size());
  EXPECT_EQ(ToUtf8(lowered), ToUtf8(u"q #1: istanbul \u0436\u0443\u0440\u043D\u0430\u043B \U0001F600"));
}

TEST(LowerCase, ComparisonsIgnoreCaseOnly) {
  const struct {
    std::u16string_view a;
    std::u16string_view b;
    bool equal;
    // Containment is tested in one direction, b inside a: "Paris" holds "Pari" but not the
    // reverse, and the empty text is found in every text.
    bool aContainsB;
  } cases[] = {
      {u"", u"", true, true},
      {u"Paris", u"pARIS", true, true},
      {u"Paris", u"Pari", false, true},
      {u"Pari", u"Paris", false, false},
      {u"The Capital Is PARIS", u"is paris", false, true},
      {u"\u00C9T\u00C9", u"\u00E9t\u00E9", true, true},
      {u"\u03A3\u039F\u03A6\u0399\u0391", u"\u03C6\u03B9", false, true},
      {u"paris ", u"paris", false, true},
      {u"abc", u"", false, true},
      {u"aab", u"ab", false, true},  // a partial match must not skip a real start
      {u"CINE A FOST \u0218TEFAN CEL MARE?", u"cine a fost \u0219tefan cel mare?", true, true},
      {u"\u0540\u0531\u0545\u0531\u054D\u054F\u0531\u0546", u"\u0570\u0561\u0575\u0561\u057D\u057F\u0561\u0576", true,
       true},
  };
  for (const auto& c : cases) {
    const int before = allocations;
    // Both results are stored and the counter is checked before anything else, because the failure
    // messages below build strings and would add allocations of their own.
    const bool equal = EqualsIgnoringCase(c.a, c.b);
    const bool contains = ContainsIgnoringCase(c.a, c.b);
    EXPECT_EQ(allocations, before) << "allocated comparing " << ToUtf8(c.a) << " with " << ToUtf8(c.b);
    EXPECT_EQ(equal, c.equal) << ToUtf8(c.a) << " vs " << ToUtf8(c.b);
    EXPECT_EQ(contains, c.aContainsB) << ToUtf8(c.a) << " contains " << ToUtf8(c.b);
  }
}

// Every length up to a few whole blocks of the hash, so that each way of taking the last units
// is met; every unit is a capital, half of them outside ASCII. Another key gives another hash.
TEST(HashIgnoringCase, DependsOnEveryUnitAndTheKeyAndOnNothingButLowerCase) {
  // The inequality checks rely on 64-bit hashes not meeting by chance. There are 902 of them, 820
  // for changed units and 82 for the longer text and the other key, so an accidental match is
  // negligible.
  const HashKey key = RandomHashKey(), other = RandomHashKey();
  for (std::size_t length = 0; length <= 40; ++length) {
    std::u16string text;
    for (std::size_t i = 0; i < length; ++i) text += i % 2 == 0 ? u'A' : u'\u0416';
    const std::uint64_t hash = HashIgnoringCase(text, key);
    EXPECT_EQ(hash, HashIgnoringCase(LowerCase(text), key)) << "length " << length;
    EXPECT_NE(hash, HashIgnoringCase(text + u'A', key)) << "length " << length;
    // Length 0 is included, so the key has to affect the hash even when there are no units to mix
    // in.
    EXPECT_NE(hash, HashIgnoringCase(text, other)) << "length " << length;
    for (std::size_t position = 0; position < length; ++position) {
      std::u16string changed = text;
      // Lower-cased, 'B' is neither 'a' nor U+0436, so the replacement is a real change at even
      // and odd positions alike.
      changed[position] = u'B';
      EXPECT_NE(HashIgnoringCase(changed, key), hash) << "length " << length << ", unit " << position << " changed";
    }
  }
}

}  // namespace
}  // namespace quizzle::platform
