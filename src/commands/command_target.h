#pragma once
#include <filesystem>

#include "answers/answer_list.h"
#include "chat/bot_object.h"
#include "recognise/trusted_bots.h"
#include "timing/timing_values.h"

namespace quizzle {

// The plug-in object's fields that the typed commands act on.
struct CommandTarget {
  AnswerList& answers;
  bool& IsLoaded;
  TimingValues& timing;
  TrustedBots& triviaBots;
  BotObject& bot;
  std::filesystem::path triviaFolder;
};

}  // namespace quizzle
