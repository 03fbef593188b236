#pragma once
// The plug-in's typed commands: "/loadanswer" file name, "/times" six numbers, "/stopanswer"
// and "/triviabot" names; each gets the text after its command word.
#include <string_view>

namespace quizzle {

class TriviaCore;

// True when the typed line was one of the plug-in's commands and has been carried out, False
// for any other line. A failing step throws quizzle::Failure with the earlier steps done.
bool MessageSend(std::u16string_view Message, TriviaCore& trivia);

}  // namespace quizzle
