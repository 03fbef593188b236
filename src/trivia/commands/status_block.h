#pragma once
// The help-and-status block the plug-in's menu entry shows.
#include <string_view>

namespace quizzle {

class AnswerList;
class BotObject;
struct TimingValues;

// Prints the block when `menuEntry` names the plug-in's entry ("Quizzle", any case), nothing
// otherwise; a failing line throws quizzle::Failure with the lines before it printed.
void ShowStatusBlockFor(std::u16string_view menuEntry, bool isLoaded, const AnswerList& answers,
                        const TimingValues& timing, BotObject& bot);

}  // namespace quizzle
