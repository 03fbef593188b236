#pragma once
// The typed commands as a host lists them in its help, for hosts that show them beside their own
// (the plug-in's interface offers no list of them). The words are the ones typed_commands.cpp
// answers to, compared without regard to case; the space after the word starts the arguments.
#include <array>
#include <string_view>

namespace quizzle {

struct TypedCommandHelp {
  std::string_view word;       // with its slash
  std::string_view arguments;  // for the help text, or empty
  std::string_view help;
};

inline constexpr std::array<TypedCommandHelp, 4> TypedCommandList{{
    {"/loadanswer", "FILE", "load the answer file FILE (then Custom.dat) from the Trivia folder and start answering"},
    {"/stopanswer", "", "forget the answers and stop answering"},
    {"/times", "A1 A2 B1 B2 C1 C2", "set the six timing values"},
    {"/triviabot", "NAME[,NAME...]", "let only these senders ask questions (without NAME: anyone)"},
}};

}  // namespace quizzle
