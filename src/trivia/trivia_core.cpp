/*
 * Hands the plug-in's callbacks to free functions for typed commands, the menu entry and chat
 * recognition. Nearly all state stays in the core's members, and a context gathered from them is
 * built anew for each call. Chat events pass only while the answering switch is on; typed lines
 * skip that test, so commands still run while it is off.
 */
#include "trivia/trivia_core.h"

#include "trivia/commands/status_block.h"
#include "trivia/commands/typed_commands.h"
#include "trivia/recognise/recogniser_context.h"
#include "trivia/recognise/recognisers.h"

namespace quizzle {
namespace {

constexpr std::int32_t TalkEvent = 5;
constexpr std::int32_t EmoteEvent = 23;

}  // namespace

bool TriviaCore::TakeTypedLine(std::u16string_view line) { return RunTypedCommand(line, Commanding()); }

void TriviaCore::ShowMenuEntry(std::u16string_view menuEntry) {
  ShowStatusBlockFor(menuEntry, isLoaded_, answers_, timing_, bot_);
}

void TriviaCore::HandleChatEvent(std::int32_t eventId, std::u16string_view sender, std::u16string_view message) {
  if (!isLoaded_) return;
  if (eventId == TalkEvent) HandleTalkLine(message, sender, Recognising());
  if (eventId == EmoteEvent) HandleEmote(message, sender, Recognising());
}

void TriviaCore::UseFolders(std::filesystem::path triviaFolder, std::filesystem::path sharedFolder,
                            std::filesystem::path settingsRoot) {
  triviaFolder_ = std::move(triviaFolder);
  sharedFolder_ = std::move(sharedFolder);
  settingsRoot_ = std::move(settingsRoot);
}

// The values are matched by position, so their order has to follow the one RecogniserContext
// declares.
RecogniserContext TriviaCore::Recognising() noexcept {
  return {answers_, pending_, bot_, timing_, random_, sleeper_, triviaBots_, triviaFolder_};
}

CommandContext TriviaCore::Commanding() noexcept {
  return {answers_, isLoaded_, timing_, triviaBots_, bot_, triviaFolder_, sharedFolder_, settingsRoot_};
}

}  // namespace quizzle
