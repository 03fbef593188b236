#include "trivia/recognise/recognisers.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "trivia/answers/answer_files.h"
#include "trivia/colours.h"
#include "platform/lower_case.h"
#include "trivia/timing/timing.h"
#include "trivia/trivia_core.h"

namespace quizzle {

// How the trivia bot's lines are cut apart.

FirstSplit SplitAtFirst(std::u16string_view text, std::u16string_view delimiter) noexcept {
  const std::size_t at = text.find(delimiter);
  if (at == std::u16string_view::npos) return {text, std::nullopt};
  return {text.substr(0, at), text.substr(at + delimiter.size())};
}

std::u16string_view FromSecondCharacter(std::u16string_view text) noexcept {
  return text.empty() ? text : text.substr(1);
}

bool StartsWithIgnoringCase(std::u16string_view text, std::u16string_view marker) noexcept {
  return platform::EqualsIgnoringCase(text.substr(0, marker.size()), marker);
}

// The question waiting for its answer.

PendingStrings& SharedPending() {
  static PendingStrings pending;
  return pending;
}

namespace {

// The steps the talk and emote recognisers share: the pending question, the reply and the learn.

// Runs one step of a chat event; a failure inside it is passed over, since the host must never
// see a chat event fail.
template <class Step>
void PassOver(Step&& step) noexcept {
  try {
    step();
  } catch (const std::exception&) {
  }
}

std::int32_t LengthOf(std::u16string_view text) noexcept {
  constexpr std::size_t largest = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(std::min(text.size(), largest));
}

void PrintRed(BotObject& bot, std::u16string_view text) noexcept {
  PassOver([&] { bot.addchat(colour::Red, text); });
}

// The question now waits for its answer; only `sender` may reveal it.
void AskQuestion(PendingStrings& pending, std::u16string_view question, std::u16string_view sender) {
  // Repeating the pending question does not make a player its asker, who could then reveal
  // an answer of their own for it.
  if (!pending.PendingQuestion.empty() && pending.PendingQuestion == question) return;
  pending.PendingQuestion = question;
  pending.PendingQuestionSender = sender;
}

void ForgetQuestion(PendingStrings& pending) noexcept {
  pending.PendingQuestion.clear();
  pending.PendingQuestionSender.clear();
}

// A reveal counts only while a question is pending and only from whoever asked it.
bool MayReveal(const PendingStrings& pending, std::u16string_view sender) noexcept {
  return !pending.PendingQuestion.empty() && platform::EqualsIgnoringCase(pending.PendingQuestionSender, sender);
}

// Waits as if typing, sends the entry's answer in lower case, and forgets the question.
void SendKnownAnswer(TriviaCore& trivia, std::u16string_view question, std::size_t entry) noexcept {
  const std::u16string_view answer = trivia.AnswerList.AnswerPart(entry);
  PassOver([&] { ReplyDelay(LengthOf(question), LengthOf(answer), trivia.timing, trivia.random, trivia.sleeper); });
  PassOver([&] { trivia.bot.Send(platform::LowerCase(answer)); });
  ForgetQuestion(trivia.pending);
}

// Learns the pending question with `answer`, running `betweenSteps` between the list and the
// file, then clears both pending strings.
void LearnPending(TriviaCore& trivia, std::u16string_view answer,
                  const std::function<void()>& betweenSteps = {}) noexcept {
  PendingStrings& pending = trivia.pending;
  PassOver([&] {
    pending.PendingAnswer = answer;
    const auto problem =
        LearnPair(trivia.AnswerList, trivia.triviaFolder, pending.PendingQuestion, pending.PendingAnswer, betweenSteps);
    if (problem) PrintRed(trivia.bot, *problem);
  });
  ForgetQuestion(pending);
  pending.PendingAnswer.clear();
}

// Channel talk.

constexpr std::u16string_view QuestionMarker = u"q #";
constexpr std::u16string_view AnswerMarker = u"answer:";
constexpr std::u16string_view ScoreMarker = u"score:";
constexpr std::u16string_view Congratulations = u"congratulations";
// Four draws in ten of the answer gate let a known question pass unanswered.
constexpr std::array<std::int32_t, 4> PassedUpDraws = {2, 4, 6, 9};

bool PassesGate(TriviaCore& trivia) {
  std::optional<std::int32_t> draw;
  PassOver([&] { draw = Timer::RandomBetween(1, 10, trivia.random); });
  // A draw that cannot be made passes nothing up: the reply goes on.
  return !draw || std::find(PassedUpDraws.begin(), PassedUpDraws.end(), *draw) == PassedUpDraws.end();
}

// Up to four blank-separated pieces of the text before "score:"; the fourth keeps the rest.
std::optional<std::u16string_view> CongratulatedAnswer(std::u16string_view lineText) {
  std::u16string_view rest = SplitAtFirst(lineText, ScoreMarker).before;
  std::array<std::u16string_view, 3> leading;
  for (std::u16string_view& piece : leading) {
    const FirstSplit split = SplitAtFirst(rest, u" ");
    if (!split.after) return std::nullopt;
    piece = split.before;
    rest = *split.after;
  }
  if (!platform::EqualsIgnoringCase(leading[0], Congratulations)) return std::nullopt;
  return SplitAtFirst(rest, u".").before;
}

// Returns true when the line was a question that was matched: the reveal checks then do not run.
bool HandleTalkQuestion(std::u16string& lineText, std::u16string_view sender, TriviaCore& trivia) {
  const FirstSplit head = SplitAtFirst(lineText, u":");
  if (head.after) lineText = std::u16string(FromSecondCharacter(*head.after));
  AskQuestion(trivia.pending, lineText, sender);
  const std::optional<std::size_t> match = trivia.AnswerList.FindQuestion(lineText);
  if (!match) return false;
  if (PassesGate(trivia)) {
    SendKnownAnswer(trivia, lineText, *match);
  } else {
    ForgetQuestion(trivia.pending);
  }
  return true;
}

void HandleReveals(std::u16string_view lineText, std::u16string_view sender, TriviaCore& trivia) {
  if (!MayReveal(trivia.pending, sender)) return;
  if (StartsWithIgnoringCase(lineText, AnswerMarker)) {
    // The marker and the one character after it are dropped.
    LearnPending(trivia, lineText.substr(std::min(lineText.size(), AnswerMarker.size() + 1)));
    return;
  }
  if (const std::optional<std::u16string_view> answer = CongratulatedAnswer(lineText)) {
    LearnPending(trivia, *answer);
  }
}

// Emotes.

constexpr std::u16string_view WellDoneMarker = u"well done.";
constexpr std::u16string_view AnswersMarker = u"the answer(s):";

bool IsQuestionShaped(std::u16string_view emote) noexcept {
  return emote.find(u'(') != std::u16string_view::npos && emote.find(u'$') != std::u16string_view::npos;
}

// Learns the pending question, telling the chat window what is being saved.
void LearnWithSavingLine(TriviaCore& trivia, std::u16string_view answer) noexcept {
  const auto printSaving = [&trivia] {
    const PendingStrings& pending = trivia.pending;
    PrintRed(trivia.bot, u"Saving: " + pending.PendingQuestion + u"|" + pending.PendingAnswer);
  };
  LearnPending(trivia, answer, printSaving);
}

void HandleWellDone(std::u16string_view emote, std::u16string_view sender, TriviaCore& trivia) {
  if (!MayReveal(trivia.pending, sender)) return;
  LearnWithSavingLine(trivia, FromSecondCharacter(SplitAtFirst(emote, u")").before));
}

// The question, or nothing when it was answered.
std::optional<std::u16string> HandleEmoteQuestion(std::u16string_view emote, std::u16string_view sender,
                                                  TriviaCore& trivia) {
  const FirstSplit head = SplitAtFirst(emote, u":");
  std::u16string question(head.after ? FromSecondCharacter(*head.after) : emote);
  AskQuestion(trivia.pending, question, sender);
  PrintRed(trivia.bot, u"Question : " + question);
  const std::optional<std::size_t> match = trivia.AnswerList.FindQuestion(question);
  if (!match) return question;
  SendKnownAnswer(trivia, question, *match);
  return std::nullopt;
}

void HandleAnswersReveal(std::u16string_view workingText, std::u16string_view sender, TriviaCore& trivia) {
  if (!platform::ContainsIgnoringCase(workingText, AnswersMarker)) return;
  if (!MayReveal(trivia.pending, sender)) return;
  const FirstSplit split = SplitAtFirst(workingText, u":");
  LearnWithSavingLine(trivia, FromSecondCharacter(split.after.value_or(std::u16string_view{})));
}

}  // namespace

void HandleTalkLine(std::u16string_view message, std::u16string_view sender, TriviaCore& trivia) {
  PassOver([&] {
    std::u16string lineText(message);
    if (StartsWithIgnoringCase(lineText, QuestionMarker)) {
      if (!trivia.triviaBots.MayAsk(sender)) return;
      if (HandleTalkQuestion(lineText, sender, trivia)) return;
    }
    HandleReveals(lineText, sender, trivia);
  });
}

void HandleEmote(std::u16string_view message, std::u16string_view sender, TriviaCore& trivia) {
  PassOver([&] {
    if (!IsQuestionShaped(message)) {
      HandleAnswersReveal(message, sender, trivia);
      return;
    }
    if (platform::ContainsIgnoringCase(message, WellDoneMarker)) {
      HandleWellDone(message, sender, trivia);
      return;
    }
    if (!trivia.triviaBots.MayAsk(sender)) return;
    if (const std::optional<std::u16string> unanswered = HandleEmoteQuestion(message, sender, trivia)) {
      HandleAnswersReveal(*unanswered, sender, trivia);
    }
  });
}

}  // namespace quizzle
