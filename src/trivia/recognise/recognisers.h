#pragma once
// The trivia recognisers: reading the trivia bot's lines out of chat events, answering known
// questions, and taking revealed answers for learning. Channel talk ("Q #", "answer:",
// "Congratulations") and emotes ("(" and "$", "Well done.", "the answer(s):") share the
// pending question.
#include <optional>
#include <string>
#include <string_view>

namespace quizzle {

class TriviaCore;

// The question waiting for its answer, shared by the talk and emote recognisers and by every
// plug-in object in the process. Empty means nothing is pending.
struct PendingStrings {
  std::u16string PendingQuestion;
  std::u16string PendingQuestionSender;  // who asked it; only they may reveal its answer
  std::u16string PendingAnswer;
};

PendingStrings& SharedPending();

// One line said in the channel. Never throws: failing steps are passed over.
void HandleTalkLine(std::u16string_view message, std::u16string_view sender, TriviaCore& trivia);

// One emote. Never throws: failing steps are passed over.
void HandleEmote(std::u16string_view message, std::u16string_view sender, TriviaCore& trivia);

// How the trivia bot's lines are cut apart: exact searches, one code unit at a time.
struct FirstSplit {
  std::u16string_view before;                // the whole text when the delimiter is missing
  std::optional<std::u16string_view> after;  // everything after the first delimiter
};

FirstSplit SplitAtFirst(std::u16string_view text, std::u16string_view delimiter) noexcept;

// Drops exactly one leading unit, whatever it is; a text of one unit or none gives "".
std::u16string_view FromSecondCharacter(std::u16string_view text) noexcept;

// Whether the first marker.size() units of `text` equal `marker` ignoring case.
bool StartsWithIgnoringCase(std::u16string_view text, std::u16string_view marker) noexcept;

}  // namespace quizzle
