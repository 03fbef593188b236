#pragma once
// The plug-in's typed commands: "/loadanswer" file name, "/times" six numbers, "/stopanswer"
// and "/triviabot" names; each gets the text after its command word.
#include <filesystem>
#include <string_view>

#include "trivia/answers/answer_list.h"
#include "trivia/bot_object.h"
#include "trivia/recognise/trusted_bots.h"
#include "trivia/timing/timing.h"

namespace quizzle {

// What the typed commands change: the trivia core's state, lent for one typed line.
struct CommandContext {
  AnswerList& answers;
  bool& isLoaded;  // answering on
  TimingValues& timing;
  TrustedBots& triviaBots;
  BotObject& bot;
  const std::filesystem::path& triviaFolder;
  const std::filesystem::path& sharedFolder;  // where answer files come from that triviaFolder lacks; empty: none
  const std::filesystem::path& settingsRoot;  // empty: the user's own settings store
};

// True when the typed line was one of the plug-in's commands and has been carried out, False
// for any other line. A failing step throws quizzle::Failure with the earlier steps done.
bool RunTypedCommand(std::u16string_view line, const CommandContext& context);

}  // namespace quizzle
