/*
 * Turns a transcript into a list of actions, one line at a time. ParseTranscript cuts the text
 * into lines and hands each to ParseTranscriptLine, which picks the action by the line's first
 * word and answers with nothing, an action or an error text. The first error ends the parse, and
 * the actions read before it are dropped.
 */
#include "chathost/transcript.h"

#include <charconv>
#include <optional>

#include "hosting/chat_event_ids.h"
#include "platform/text_cuts.h"

namespace quizzle::chathost {
namespace {

constexpr std::string_view DefaultProfile = "Default";

std::optional<std::int32_t> ReadNumber(std::string_view text) {
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must fill the whole text: "12x" stops early, while an empty text or a value beyond
  // 32 bits gives an error; all of these yield nothing.
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

using LineResult = std::variant<std::monostate, TranscriptAction, std::string>;

LineResult ChatEvent(std::int32_t eventId, std::string_view senderAndText) {
  // Only the first bar separates, so "Ann|a|b" is Ann saying "a|b".
  const auto split = platform::SplitAtFirst(senderAndText, "|");
  if (!split.after) return std::string("expected SENDER|TEXT");
  return TranscriptAction{ChatEventAction{eventId, std::string(split.before), std::string(*split.after)}};
}

LineResult OtherEvent(std::string_view rest) {
  const auto split = platform::SplitAtFirst(rest, " ");
  const auto id = ReadNumber(split.before);
  if (!id || !split.after) return std::string("expected ID SENDER|TEXT");
  return ChatEvent(*id, *split.after);
}

}  // namespace

std::variant<std::monostate, TranscriptAction, std::string> ParseTranscriptLine(std::string_view line) {
  // Files with CRLF line ends leave a carriage return here, which would otherwise become part of
  // the argument.
  if (line.ends_with('\r')) line.remove_suffix(1);
  if (line.empty() || line.starts_with('#')) return std::monostate{};
  const auto split = platform::SplitAtFirst(line, " ");
  const std::string_view verb = split.before;
  const std::string_view rest = split.after.value_or(std::string_view{});
  const bool hasRest = split.after.has_value();

  if (verb == "start") return TranscriptAction{StartAction{std::string(hasRest ? rest : DefaultProfile)}};
  if (verb == "profile" && !rest.empty()) return TranscriptAction{ProfileAction{std::string(rest)}};
  if (verb == "type") return TranscriptAction{TypeAction{std::string(rest)}};
  if (verb == "talk") return ChatEvent(hosting::event_id::Talk, rest);
  if (verb == "emote") return ChatEvent(hosting::event_id::Emote, rest);
  if (verb == "event") return OtherEvent(rest);
  if (verb == "menu" && !rest.empty()) return TranscriptAction{MenuAction{std::string(rest)}};
  if (verb == "wait") {
    if (const auto ms = ReadNumber(rest); ms && *ms >= 0) return TranscriptAction{WaitAction{*ms}};
    return std::string("expected wait MILLISECONDS");
  }
  // Also reached by "profile" and "menu" without an argument, since their tests above then fail.
  return "unknown action \"" + std::string(verb) + "\" or missing argument";
}

std::variant<std::vector<TranscriptAction>, TranscriptError> ParseTranscript(std::string_view text) {
  std::vector<TranscriptAction> actions;
  // Blank and comment lines are counted too, so the number in an error matches the file.
  for (std::size_t lineNumber = 1; !text.empty(); ++lineNumber) {
    const auto end = text.find('\n');
    const auto result = ParseTranscriptLine(text.substr(0, end));
    // A newline at the very end leaves the text empty, so "start\n" is one line, not two.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (const auto* action = std::get_if<TranscriptAction>(&result)) actions.push_back(*action);
    if (const auto* reason = std::get_if<std::string>(&result)) return TranscriptError{lineNumber, *reason};
  }
  return actions;
}

}  // namespace quizzle::chathost
