#pragma once
// The question waiting for its answer. Each trivia core has its own, which its talk and emote
// recognisers share. Empty means nothing is pending.
#include <string>

#include "trivia/recognise/bot_senders.h"

namespace quizzle {

struct PendingStrings {
  std::u16string PendingQuestion;
  std::u16string PendingQuestionSender;  // who asked it; only they may reveal its answer
  std::u16string PendingAnswer;
  BotSenders botSenders;  // the trivia bots' senders: which dialect each speaks, its question
};

}  // namespace quizzle
