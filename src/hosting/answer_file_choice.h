#pragma once
// The answer file a channel plays with, for hosts that remember it across restarts and then type
// "/loadanswer FILE" for the user, as the user did. What the plug-ins took decides it.
#include <optional>
#include <string>
#include <string_view>

namespace quizzle::hosting {

// The file a typed line the plug-ins took chooses: FILE for "/loadanswer FILE" (the name exactly
// as typed, everything after the first blank), empty for "/stopanswer" (play with none), nothing
// for any other line. Command words compare without regard to case, as the plug-in compares them.
std::optional<std::string> AnswerFileChosenBy(std::string_view line);

}  // namespace quizzle::hosting
