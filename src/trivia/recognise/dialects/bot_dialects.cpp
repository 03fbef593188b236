#include <array>

#include "trivia/recognise/dialects/bot_dialect.h"

namespace quizzle {

std::span<const BotDialect* const> BotDialects() noexcept {
  static constexpr std::array<const BotDialect*, 4> all = {&TriviaTcl, &MoxQuizz, &TriviaTime, &BogusTrivia};
  return all;
}

}  // namespace quizzle
