#pragma once
// The answer file each channel plays with, remembered across restarts: at start a host types
// "/loadanswer FILE" for the user, as the user did, so the plug-in does what it always does.
// What the plug-ins took decides it: a line they declined or failed on chose nothing.
#include <optional>
#include <string>
#include <string_view>

namespace quizzle::hosting {

// The file a typed line the plug-ins took chooses: FILE for "/loadanswer FILE" (the name exactly
// as typed, everything after the first blank), empty for "/stopanswer" (play with none), nothing
// for any other line. Command words compare without regard to case, as the plug-in compares them.
std::optional<std::string> AnswerFileChosenBy(std::string_view line);

// The line a host types to load `file` again.
std::string LoadAnswerLine(std::string_view file);

}  // namespace quizzle::hosting
