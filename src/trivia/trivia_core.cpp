#include "trivia/trivia_core.h"

#include "trivia/commands/status_block.h"
#include "trivia/commands/typed_commands.h"

namespace quizzle {
namespace {

constexpr std::int32_t TalkEvent = 5;
constexpr std::int32_t EmoteEvent = 23;

}  // namespace

bool TriviaCore::MessageSend(std::u16string_view Message) { return quizzle::MessageSend(Message, *this); }

void TriviaCore::MenuClicked(std::u16string_view MenuName) {
  quizzle::MenuClicked(MenuName, IsLoaded, AnswerList, timing, bot);
}

void TriviaCore::MessageReceive(std::int32_t EventID, std::u16string_view Username,
                                std::u16string_view Message) {
  if (!IsLoaded) return;
  if (EventID == TalkEvent) HandleTalkLine(Message, Username, *this);
  if (EventID == EmoteEvent) HandleEmote(Message, Username, *this);
}

}  // namespace quizzle
