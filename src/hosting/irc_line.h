#pragma once
// One line of the IRC client protocol: reading what the server sends, writing what we send.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quizzle::hosting {

struct IrcMessage {
  std::string prefix;               // "nick!user@host" or a server name; empty when the line has none
  std::string command;              // upper-cased word or three-digit numeric
  std::vector<std::string> params;  // the trailing parameter (after " :") is the last one

  // The nick part of the prefix (everything before '!' or '@').
  std::string_view Nick() const;
};

// Channel and nick names compare without case (ASCII folding is what servers agree on).
bool SameIrcName(std::string_view a, std::string_view b);

// Reads one line without its line end. Message tags ("@...") are skipped. Returns nothing for a
// line without a command, or whose command is not a word or a three-digit number.
std::optional<IrcMessage> ParseIrcLine(std::string_view line);

// Writes a line (without its line end). The last parameter is sent as trailing (with ':') when
// it is empty, holds a blank or starts with ':'. Parameters must not contain CR, LF or NUL.
std::string FormatIrcLine(std::string_view command, const std::vector<std::string>& params);

}  // namespace quizzle::hosting
