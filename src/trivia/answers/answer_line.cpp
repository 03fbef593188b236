#include "trivia/answers/answer_line.h"

#include <vector>

#include "platform/utf16.h"
#include "trivia/answers/answer_field_reader.h"

namespace quizzle {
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

}  // namespace

AnswerLine AnswerLineFor(std::u16string_view question, std::u16string_view answer) {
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

}  // namespace quizzle
