#pragma once
// One answer list for every recogniser test: its entries show each matching rule.
#include <string>
#include <vector>

namespace quizzle::testing {

inline const std::vector<std::u16string> KnownEntries = {
    u"What is two plus two?|Four",
    u"Capital of France?|Paris|France",
    u"Empty answer|",
    u"no bar here",
    u"Trailing |x",
    u"dup|First",
    u"DUP|Second",
    u"|Nothing asked",
    u"cine a fost \u0219tefan cel mare?|\u0218tefan",
};

// KnownEntries with `learned` added at the end, or unchanged when nothing was learned.
inline std::vector<std::u16string> EntriesAfter(const std::u16string& learned) {
  std::vector<std::u16string> entries = KnownEntries;
  if (!learned.empty()) entries.push_back(learned);
  return entries;
}

inline std::u16string CustomLineFor(const std::u16string& learned) { return learned.empty() ? u"" : learned + u"\r\n"; }

}  // namespace quizzle::testing
