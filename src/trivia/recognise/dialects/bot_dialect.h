#pragma once
// A trivia bot's dialect: how that bot shows a question, how it reveals an answer, and that the
// rest of what it says (hints, scores, chatter) neither asks nor reveals. Each bot Quizzle plays
// against is one dialect in a file of its own, read from the bot's own source and checked against
// lines it really sent; the default dialect (the "Q #" talk and the emotes) is not one of these.
#include <span>
#include <string>
#include <string_view>

namespace quizzle {

// What one line of a trivia bot is, as its dialect reads it.
struct BotLine {
  enum class Kind {
    Other,               // a hint, a score, chatter: it neither asks nor reveals
    NewQuestionHeader,   // a new question begins: the sender's next line shows it
    HintHeader,          // a hint begins: the sender's next line may show the question again
    Question,            // `text` is the question
    UnplayableQuestion,  // a question no answer file holds (several answers, letters shuffled
                         // anew each time): recognised, never answered nor learned
    Reveal,              // `text` is the answer to the sender's question
  };
  Kind kind = Kind::Other;
  std::u16string text;
};

struct BotDialect {
  std::u16string_view name;
  // Reads one line of channel talk with its IRC formatting removed. `afterHeader`: the sender's
  // previous line was one of this dialect's headers. `notes`: what the dialect keeps of the
  // sender's earlier lines (the last hint, say), for it alone to read and write.
  BotLine (*read)(std::u16string_view line, bool afterHeader, std::u16string& notes);
};

// The bots Quizzle plays against, each defined in a file of its own.
extern const BotDialect TriviaTcl;
extern const BotDialect MoxQuizz;
extern const BotDialect TriviaTime;
extern const BotDialect BogusTrivia;

// Every bot dialect, each looked at in this order for a line that asks a question.
std::span<const BotDialect* const> BotDialects() noexcept;

}  // namespace quizzle
