#pragma once
// What a recogniser works on: the trivia core's answer list and pending question, the host's
// bot, the reply timing with its random source and sleep, who may ask, and the Trivia folder
// where learned pairs go. The core lends these for one chat event.
#include <filesystem>

#include "platform/random_source.h"
#include "platform/sleeper.h"
#include "trivia/answers/answer_list.h"
#include "trivia/bot_object.h"
#include "trivia/recognise/pending_strings.h"
#include "trivia/recognise/trusted_bots.h"
#include "trivia/timing/timing.h"

namespace quizzle {

struct RecogniserContext {
  AnswerList& answers;
  PendingStrings& pending;
  BotObject& bot;
  const TimingValues& timing;
  platform::RandomSource& random;
  platform::Sleeper& sleeper;
  const TrustedBots& triviaBots;  // who may ask (empty: anyone)
  const std::filesystem::path& triviaFolder;
};

}  // namespace quizzle
