#include "trivia/recognise/bot_talk.h"

#include <string>
#include <utility>

#include "platform/irc_formatting.h"
#include "trivia/recognise/bot_senders.h"
#include "trivia/recognise/recogniser_steps.h"

namespace quizzle {
namespace {

using Kind = BotLine::Kind;

bool Asks(Kind kind) noexcept {
  return kind == Kind::NewQuestionHeader || kind == Kind::HintHeader || kind == Kind::Question ||
         kind == Kind::UnplayableQuestion;
}

// What one line of `speaker` does to the game.
void Take(const BotLine& line, BotSender& speaker, const RecogniserContext& context) {
  switch (line.kind) {
    case Kind::Other: return;
    case Kind::NewQuestionHeader:
      speaker.question.clear();
      speaker.awaitingQuestion = true;
      return;
    case Kind::HintHeader: speaker.awaitingQuestion = true; return;
    case Kind::Question:
    case Kind::UnplayableQuestion:
      // A hint that shows the question again is no new chance to answer it, nor a new question.
      if (line.text == speaker.question) return;
      speaker.question = line.text;
      if (line.kind == Kind::Question) {
        AnswerTalkQuestion(context, line.text, speaker.name);
      } else {
        ForgetQuestion(context.pending);  // it replaces the pending question, never to be learned
      }
      return;
    case Kind::Reveal:
      speaker.question.clear();
      if (!line.text.empty() && MayReveal(context.pending, speaker.name)) LearnPending(context, line.text);
      return;
  }
}

}  // namespace

bool HandleBotTalk(std::u16string_view message, std::u16string_view sender, const RecogniserContext& context) {
  const std::u16string line = platform::StripIrcFormatting(message);
  BotSenders& senders = context.pending.botSenders;
  if (BotSender* known = senders.Find(sender)) {
    // Its own dialect reads it first, and the line after a header is the question or nothing:
    // both lines of a two-line question come from one sender.
    const bool afterHeader = std::exchange(known->awaitingQuestion, false);
    const BotLine read = known->dialect->read(line, afterHeader, known->notes);
    if (afterHeader || read.kind != Kind::Other) {
      if (!Asks(read.kind) || context.triviaBots.MayAsk(sender)) Take(read, *known, context);
      return true;
    }
  }
  for (const BotDialect* dialect : BotDialects()) {
    std::u16string notes;
    const BotLine read = dialect->read(line, false, notes);
    if (!Asks(read.kind)) continue;
    if (context.triviaBots.MayAsk(sender)) {
      BotSender& speaker = senders.Speaks(sender, *dialect);
      speaker.notes = std::move(notes);
      Take(read, speaker, context);
    }
    return true;
  }
  return senders.Find(sender) != nullptr;
}

}  // namespace quizzle
