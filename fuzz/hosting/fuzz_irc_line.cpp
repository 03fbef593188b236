// Whatever a server sends: reading the line, mapping it to a chat event, stripping formatting,
// and the way back out (sanitising and splitting) must never crash and must keep their promises.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "hosting/irc_events.h"
#include "platform/irc_formatting.h"
#include "hosting/irc_line.h"
#include "hosting/outgoing_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quizzle::hosting;
  const std::string_view line(reinterpret_cast<const char*>(data), size);

  if (const auto message = ParseIrcLine(line)) {
    if (message->command.empty() || message->params.size() > 15) std::abort();
    if (const auto event = ToChatEvent(*message, "Quizzle", "#trivia"))
      quizzle::platform::StripIrcFormatting(event->message);
  }
  if (quizzle::platform::StripIrcFormatting(line).size() > line.size()) std::abort();

  const std::string safe = SanitiseChatText(line);
  if (safe.find_first_of(std::string_view("\r\n\0\x01", 4)) != std::string::npos) std::abort();
  const std::size_t room = 4 + size % 64;
  std::string joined;
  for (const std::string& piece : SplitChatText(safe, room)) {
    if (piece.empty() || piece.size() > room) std::abort();
    joined += piece;
  }
  if (joined != safe) std::abort();
  return 0;
}
