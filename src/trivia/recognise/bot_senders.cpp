#include "trivia/recognise/bot_senders.h"

#include <algorithm>

#include "platform/lower_case.h"

namespace quizzle {
namespace {

auto Named(std::u16string_view name) {
  return [name](const BotSender& sender) { return platform::EqualsIgnoringCase(sender.name, name); };
}

}  // namespace

BotSender* BotSenders::Find(std::u16string_view name) noexcept {
  const auto found = std::find_if(senders_.begin(), senders_.end(), Named(name));
  return found == senders_.end() ? nullptr : &*found;
}

BotSender& BotSenders::Speaks(std::u16string_view name, const BotDialect& dialect) {
  const auto found = std::find_if(senders_.begin(), senders_.end(), Named(name));
  BotSender sender;
  if (found != senders_.end() && found->dialect == &dialect) {
    sender = std::move(*found);
  } else {
    sender.name = name;
    sender.dialect = &dialect;
  }
  if (found != senders_.end()) senders_.erase(found);
  if (senders_.size() == MostSenders) senders_.erase(senders_.begin());
  senders_.push_back(std::move(sender));
  return senders_.back();
}

void BotSenders::Forget(std::u16string_view name) noexcept { std::erase_if(senders_, Named(name)); }

}  // namespace quizzle
