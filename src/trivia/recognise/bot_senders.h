#pragma once
// Which trivia bot dialect each sender speaks, and where its question stands. A sender is read
// by one dialect at a time: the one whose question form it spoke last. Each trivia core keeps
// its own.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "trivia/recognise/dialects/bot_dialect.h"

namespace quizzle {

struct BotSender {
  std::u16string name;
  const BotDialect* dialect = nullptr;
  bool awaitingQuestion = false;  // its last line was a header: its next line shows the question
  std::u16string question;        // asked and not yet revealed; shown again, it is no new question
  std::u16string notes;           // what its dialect keeps of its lines
};

class BotSenders {
 public:
  // The sender, compared without regard to case; nullptr when it speaks no bot dialect.
  BotSender* Find(std::u16string_view name) noexcept;
  // The sender, now speaking `dialect`: a sender that changes dialect starts afresh.
  BotSender& Speaks(std::u16string_view name, const BotDialect& dialect);
  // The sender spoke the default dialect's question form.
  void Forget(std::u16string_view name) noexcept;

 private:
  // A channel has a bot or two; the senders that spoke longest ago make room for new ones.
  static constexpr std::size_t MostSenders = 8;
  std::vector<BotSender> senders_;  // the one that last asked is last
};

}  // namespace quizzle
