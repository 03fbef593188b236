#include "import/bot_question_files.h"

#include <array>
#include <functional>
#include <map>
#include <utility>

#include "platform/ascii_text.h"

namespace quizzle::import {

std::size_t Conversion::SkippedCount() const noexcept {
  std::size_t count = 0;
  for (const auto& [reason, entries] : skipped) count += entries;
  return count;
}

namespace {

// The bots read their files a line at a time with their language's own line handling, which
// takes CR LF, a lone CR and a lone LF alike.
void ForEachLine(std::u16string_view text, const std::function<void(std::u16string_view)>& line) {
  while (!text.empty()) {
    const std::size_t end = text.find_first_of(u"\r\n");
    line(text.substr(0, end));
    if (end == std::u16string_view::npos) return;
    const std::size_t next = text.compare(end, 2, u"\r\n") == 0 ? end + 2 : end + 1;
    text.remove_prefix(next);
  }
}

// Every piece between separators, as Tcl's split and Python's str.split cut them.
std::vector<std::u16string_view> SplitAll(std::u16string_view text, char16_t separator) {
  std::vector<std::u16string_view> pieces;
  for (;;) {
    const std::size_t at = text.find(separator);
    pieces.push_back(text.substr(0, at));
    if (at == std::u16string_view::npos) return pieces;
    text.remove_prefix(at + 1);
  }
}

bool StartsWithWordIgnoringCase(std::u16string_view text, std::u16string_view word) {
  return text.size() >= word.size() && platform::EqualsIgnoringAsciiCase(text.substr(0, word.size()), word);
}

// Collects pairs and reasons; a pair without a question or an answer is never asked or taken.
class Collector {
 public:
  explicit Collector(Conversion& conversion) : conversion_(conversion) {}

  void Pair(std::u16string_view question, std::u16string_view answer) {
    if (question.empty()) return Skip(u"no question");
    if (answer.empty()) return Skip(u"no answer");
    conversion_.pairs.push_back({std::u16string(question), std::u16string(answer)});
  }
  void Skip(std::u16string_view reason) { ++conversion_.skipped[std::u16string(reason)]; }

 private:
  Conversion& conversion_;
};

constexpr std::u16string_view KaosReason = u"a KAOS question (every one of its answers is needed)";
constexpr std::u16string_view UnscrambleReason = u"an unscramble question (its letters are shuffled each time)";

// trivia.tcl: one question a line, answer|question (1.3: any separator, either order). The bot
// takes the first two fields and trims the answer.
void ReadTriviaTcl(std::u16string_view text, const ImportOptions& options, Collector& out) {
  ForEachLine(text, [&](std::u16string_view line) {
    if (platform::TrimBlanks(line).empty()) return;
    const std::vector<std::u16string_view> fields = SplitAll(line, options.separator);
    if (fields.size() < 2) return out.Skip(u"a line without the separator");
    const std::u16string_view question = fields[options.questionFirst ? 0 : 1];
    const std::u16string_view answer = fields[options.questionFirst ? 1 : 0];
    out.Pair(platform::TrimBlanks(question), platform::TrimBlanks(answer));
  });
}

// The answer as MoxQuizz reveals it: each pair of '#' that marks the hint area goes, a '#'
// without a partner stays.
std::u16string WithoutHintMarks(std::u16string_view answer) {
  std::u16string revealed;
  for (;;) {
    const std::size_t open = answer.find(u'#');
    const std::size_t close = open == std::u16string_view::npos ? open : answer.find(u'#', open + 1);
    if (close == std::u16string_view::npos) return revealed.append(answer);
    revealed.append(answer.substr(0, open)).append(answer.substr(open + 1, close - open - 1));
    answer.remove_prefix(close + 1);
  }
}

// MoxQuizz: blocks of "Key: value" lines, each block ended by a line of nothing but spaces;
// lines starting with '#' are comments. The bot shows "(Category) Question" and reveals the
// answer with the '#' marks of its hint area removed.
void ReadMoxQuizz(std::u16string_view text, Collector& out) {
  std::map<std::u16string, std::u16string> entry;
  bool inEntry = false;
  const auto endEntry = [&] {
    if (!inEntry) return;
    inEntry = false;
    const auto question = entry.find(u"Question");
    const auto answer = entry.find(u"Answer");
    if (question == entry.end() || answer == entry.end()) {
      out.Skip(u"an entry without Question: or Answer:");
    } else {
      std::u16string shown = question->second;
      if (const auto category = entry.find(u"Category"); category != entry.end()) {
        shown = u"(" + category->second + u") " + shown;
      }
      out.Pair(shown, WithoutHintMarks(answer->second));
    }
    entry.clear();
  };
  ForEachLine(text, [&](std::u16string_view line) {
    if (line.find_first_not_of(u' ') == std::u16string_view::npos) return endEntry();
    if (line.front() == u'#') return;
    inEntry = true;
    const std::size_t colon = line.find(u':');
    const std::u16string_view key = platform::TrimBlanks(line.substr(0, colon));
    const std::u16string_view value =
        colon == std::u16string_view::npos ? std::u16string_view{} : platform::TrimBlanks(line.substr(colon + 1));
    entry[std::u16string(key)] = value;
  });
  endEntry();
}

// The text without any of `characters` at either end, as Tcl's `string trim` with a set.
std::u16string_view TrimAny(std::u16string_view text, std::u16string_view characters) {
  const std::size_t first = text.find_first_not_of(characters);
  if (first == std::u16string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(characters) - first + 1);
}

// TriviaTime: "[Category: ]question*answer[*answer...]" a line, any answer accepted (the first
// is the one it reveals); a "KAOS..." question needs every answer, "Uword*word" shows the word's
// letters shuffled. It adds "?" to a question without one.
void ReadTriviaTime(std::u16string_view text, Collector& out) {
  ForEachLine(text, [&](std::u16string_view line) {
    line = platform::TrimBlanks(line);
    if (line.empty()) return;
    const std::vector<std::u16string_view> parts = SplitAll(line, u'*');
    if (parts.size() < 2) return out.Skip(u"no answer");
    const std::u16string_view question = platform::TrimBlanks(parts[0]);
    if (StartsWithWordIgnoringCase(question, u"kaos")) return out.Skip(KaosReason);
    if (StartsWithWordIgnoringCase(question, u"uword")) return out.Skip(UnscrambleReason);
    std::u16string shown(question);
    if (!shown.empty() && shown.back() != u'?') shown += u'?';
    out.Pair(shown, platform::TrimBlanks(parts[1]));
  });
}

// How BogusTrivia tidies a line it adds: a tab, or three or four blanks in a row, become two.
std::u16string WithBlanksTidied(std::u16string_view line) {
  std::u16string tidied;
  while (!line.empty()) {
    const std::size_t run = line.front() == u'\t'       ? 1
                            : line.starts_with(u"    ") ? 4
                            : line.starts_with(u"   ")  ? 3
                                                        : 0;
    tidied += run ? std::u16string_view(u"  ") : line.substr(0, 1);
    line.remove_prefix(run ? run : 1);
  }
  return tidied;
}

// BogusTrivia: "[Category: ]question*answer[*answer...]" a line, any answer accepted (the first
// is the one it reveals). Adding a file, it rewrites each entry: a tab becomes two blanks, and
// so do three or four blanks in a row; the question loses blanks, '?' and '.' at its ends (the
// bot shows "question ?"), each answer blanks and commas, and empty answers go. A "KAOS..."
// question needs every answer; "Scramble*word" and "Uword*word" show the word's letters shuffled.
void ReadBogusTrivia(std::u16string_view text, Collector& out) {
  ForEachLine(text, [&](std::u16string_view line) {
    if (line.empty()) return;
    const std::u16string entry = WithBlanksTidied(line);
    const std::vector<std::u16string_view> parts = SplitAll(entry, u'*');
    if (parts.size() < 2) return out.Skip(u"no answer");
    const std::u16string_view question = TrimAny(parts[0], u" ?.");
    if (StartsWithWordIgnoringCase(question, u"kaos")) return out.Skip(KaosReason);
    if (platform::EqualsIgnoringAsciiCase(question, u"scramble") ||
        platform::EqualsIgnoringAsciiCase(question, u"uword")) {
      return out.Skip(UnscrambleReason);
    }
    std::u16string_view answer;
    for (std::size_t i = 1; i < parts.size() && answer.empty(); ++i) answer = TrimAny(parts[i], u" ,");
    out.Pair(question, answer);
  });
}

}  // namespace

std::optional<BotFormat> BotFormatNamed(std::string_view name) noexcept {
  static constexpr std::array<std::pair<std::string_view, BotFormat>, 4> names = {{
      {"trivia.tcl", BotFormat::TriviaTcl},
      {"moxquizz", BotFormat::MoxQuizz},
      {"triviatime", BotFormat::TriviaTime},
      {"bogustrivia", BotFormat::BogusTrivia},
  }};
  for (const auto& [known, format] : names)
    if (platform::EqualsIgnoringAsciiCase(name, known)) return format;
  return std::nullopt;
}

Conversion ConvertQuestionFile(std::u16string_view text, const ImportOptions& options) {
  Conversion conversion;
  Collector out(conversion);
  switch (options.format) {
    case BotFormat::TriviaTcl: ReadTriviaTcl(text, options, out); break;
    case BotFormat::MoxQuizz: ReadMoxQuizz(text, out); break;
    case BotFormat::TriviaTime: ReadTriviaTime(text, out); break;
    case BotFormat::BogusTrivia: ReadBogusTrivia(text, out); break;
  }
  return conversion;
}

}  // namespace quizzle::import
