#include "trivia/answers/learned_pairs.h"

#include <exception>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "platform/text_file.h"
#include "platform/utf16.h"
#include "trivia/answers/answer_field_reader.h"
#include "trivia/answers/answer_files.h"

namespace quizzle {
namespace {

// Runs one step that must not end the learning; false when it failed.
template <class Step>
bool Passed(Step&& step) noexcept {
  try {
    step();
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

std::optional<std::u16string> LearnPair(AnswerList& list, const std::filesystem::path& triviaFolder,
                                        std::u16string_view question, std::u16string_view answer,
                                        const std::function<void()>& betweenSteps) {
  // Learning happens inside a chat event, which must never fail: each step that cannot be
  // completed is passed over and the next one runs.
  std::optional<std::u16string> whyNot;
  Passed([&] { whyNot = WhyNotKept(triviaFolder, question, answer); });
  if (!whyNot) {
    Passed([&] {
      std::u16string entry;
      entry.reserve(question.size() + 1 + answer.size());
      entry.append(question).append(u"|").append(answer);
      list.AppendEntry(entry);
    });
  }
  if (betweenSteps) Passed(betweenSteps);
  if (whyNot) return u"Not learned: " + *whyNot + u".";
  std::optional<std::u16string> problem;
  try {
    SaveToCustom(triviaFolder, question, answer);
  } catch (const std::exception& failure) {
    Passed([&] { problem = u"Could not save to Custom.dat: " + platform::FromUtf8(failure.what()); });
    if (!problem) problem = u"Could not save to Custom.dat.";
  } catch (...) {
    problem = u"Could not save to Custom.dat.";
  }
  return problem;
}

namespace {

// True when the reader gives `line` back as the one field `pair`. The reader cuts fields at
// ASCII separators only, so cutting the line's UTF-8 form cuts it as any file encoding would.
bool ReadsBackAs(std::u16string_view line, std::u16string_view pair) {
  std::vector<std::u16string> fields;
  AnswerFieldReader reader([&fields](std::string_view field) { fields.push_back(platform::FromUtf8(field)); });
  reader.Feed(platform::ToUtf8(line));
  reader.Finish();
  return fields.size() == 1 && fields.front() == pair;
}

struct Line {
  std::u16string text;  // with its CR LF; empty when no line reads back whole
  std::u16string whyNot;
};

// The pair as it is, or inside double quotes (which protect commas and leading blanks), when
// that form reads back as the pair itself.
Line LineFor(std::u16string_view question, std::u16string_view answer) {
  if (question.find(u'|') != std::u16string_view::npos) {
    return {{}, u"its question holds \"|\", so it would read back as a different question"};
  }
  if (platform::HoldsLoneSurrogate(question) || platform::HoldsLoneSurrogate(answer)) {
    return {{}, u"it holds half of a character (a lone UTF-16 surrogate), which no file can store"};
  }
  std::u16string pair;
  pair.reserve(question.size() + answer.size() + 1);
  pair.append(question).append(u"|").append(answer);
  for (const std::u16string& line : {pair + u"\r\n", u"\"" + pair + u"\"\r\n"}) {
    if (ReadsBackAs(line, pair)) return {line, {}};
  }
  if (pair.find_first_of(u"\r\n") != std::u16string::npos) return {{}, u"it holds a line break"};
  return {{},
          u"it holds a double quote, and its comma or leading blank or quote needs the line to be "
          u"quoted"};
}

std::filesystem::path CustomFile(const std::filesystem::path& triviaFolder) {
  return TriviaFile(triviaFolder, CustomFileName);
}

}  // namespace

std::optional<std::u16string> WhyNotKept(const std::filesystem::path& triviaFolder, std::u16string_view question,
                                         std::u16string_view answer) {
  const Line line = LineFor(question, answer);
  if (line.text.empty()) return line.whyNot;
  if (!platform::AppendKeepsText(CustomFile(triviaFolder), line.text)) {
    return u"Custom.dat's encoding cannot hold all its characters (a Custom.dat that starts with the "
           u"UTF-8 byte-order mark keeps them)";
  }
  return std::nullopt;
}

void SaveToCustom(const std::filesystem::path& triviaFolder, std::u16string_view question,
                  std::u16string_view answer) {
  const Line line = LineFor(question, answer);
  if (line.text.empty()) {
    throw Failure(ErrorNumber::DeviceIo, "Not written to Custom.dat: " + platform::ToUtf8(line.whyNot) + ".");
  }
  // One append of the whole line, so two writers never interleave inside it.
  platform::AppendText(CustomFile(triviaFolder), line.text);
}

}  // namespace quizzle
