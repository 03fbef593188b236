#pragma once
#include <string>
#include <string_view>

#include "trivia/answers/answer_list.h"
#include "trivia/bot_object.h"
#include "trivia/timing/timing.h"

namespace Timer {

std::u16string StatusText(bool flag);  // "Enabled" / "Disabled"

}  // namespace Timer

namespace quizzle {

// Prints the help-and-status block when `MenuName` names the plug-in's entry; a failing line
// throws quizzle::Failure with the lines before it printed.
void MenuClicked(std::u16string_view MenuName, bool IsLoaded, const AnswerList& answers,
                 const TimingValues& timing, BotObject& bot);

}  // namespace quizzle
