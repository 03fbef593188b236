#pragma once
// A transcript: host actions, one a line, that chathost plays against its plug-ins without a
// network (--replay, --demo). Blank lines and lines starting with '#' are skipped.
//   start [PROFILE]          load the plug-ins and switch to PROFILE (default "Default")
//   profile NAME             switch profile
//   type TEXT                the user types TEXT
//   talk SENDER|TEXT         SENDER says TEXT in the channel
//   emote SENDER|TEXT        SENDER emotes TEXT in the channel
//   event ID SENDER|TEXT     any other chat event, by its identifier
//   menu ENTRY               the user clicks a plug-in's menu entry
//   wait MILLISECONDS        pause before the next action
// TEXT is everything after the separator up to the line end, blanks at either end included.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quizzle::chathost {

struct StartAction {
  std::string profile;
};
struct ProfileAction {
  std::string profile;
};
struct TypeAction {
  std::string text;
};
struct ChatEventAction {
  std::int32_t eventId;
  std::string sender;
  std::string text;
};
struct MenuAction {
  std::string entry;
};
struct WaitAction {
  std::int32_t milliseconds;
};

using TranscriptAction = std::variant<StartAction, ProfileAction, TypeAction, ChatEventAction, MenuAction, WaitAction>;

struct TranscriptError {
  std::size_t lineNumber;
  std::string reason;
};

// One line (without its line end; a trailing CR is dropped). Nothing for a skipped line.
std::variant<std::monostate, TranscriptAction, std::string> ParseTranscriptLine(std::string_view line);

// Every action of a whole transcript, or the first line that cannot be read.
std::variant<std::vector<TranscriptAction>, TranscriptError> ParseTranscript(std::string_view text);

}  // namespace quizzle::chathost
