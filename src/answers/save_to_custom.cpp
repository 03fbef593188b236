#include "answers/save_to_custom.h"

#include <string>
#include <vector>

#include "answers/answer_field_reader.h"
#include "answers/trivia_folder.h"
#include "platform/failure.h"
#include "platform/text_file.h"
#include "platform/utf16.h"

namespace Timer {
namespace {

// True when the reader gives `line` back as the one field `pair`.
bool ReadsBackAs(std::u16string_view line, std::u16string_view pair) {
  std::vector<std::u16string> fields;
  quizzle::AnswerFieldReader reader([&fields](std::u16string_view field) { fields.emplace_back(field); });
  reader.Feed(line);
  reader.Finish();
  return fields.size() == 1 && fields.front() == pair;
}

struct Line {
  std::u16string text;  // with its CR LF; empty when no line reads back whole
  std::u16string whyNot;
};

// Half of a character that no file encoding can store.
bool HoldsLoneSurrogate(std::u16string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      return true;
    }
  }
  return false;
}

// The pair as it is, or inside double quotes (which protect commas and leading blanks), when
// that form reads back as the pair itself.
Line LineFor(std::u16string_view question, std::u16string_view answer) {
  if (question.find(u'|') != std::u16string_view::npos) {
    return {{}, u"its question holds \"|\", so it would read back as a different question"};
  }
  if (HoldsLoneSurrogate(question) || HoldsLoneSurrogate(answer)) {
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
  return quizzle::TriviaFile(triviaFolder, quizzle::CustomFileName);
}

}  // namespace

std::optional<std::u16string> WhyNotKept(const std::filesystem::path& triviaFolder, std::u16string_view question,
                                         std::u16string_view answer) {
  const Line line = LineFor(question, answer);
  if (line.text.empty()) return line.whyNot;
  if (!quizzle::platform::AppendKeepsText(CustomFile(triviaFolder), line.text)) {
    return u"Custom.dat's encoding cannot hold all its characters (a Custom.dat that starts with the "
           u"UTF-8 byte-order mark keeps them)";
  }
  return std::nullopt;
}

void SaveToCustom(const std::filesystem::path& triviaFolder, std::u16string_view question,
                  std::u16string_view answer) {
  const Line line = LineFor(question, answer);
  if (line.text.empty()) {
    throw quizzle::Failure(quizzle::ErrorNumber::DeviceIo,
                           "Not written to Custom.dat: " + quizzle::platform::ToUtf8(line.whyNot) + ".");
  }
  // One append of the whole line, so two writers never interleave inside it.
  quizzle::platform::AppendText(CustomFile(triviaFolder), line.text);
}

}  // namespace Timer
