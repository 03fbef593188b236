#pragma once
// A bot object that records the lines printed into the chat window and the lines sent to the
// channel, and refuses them on demand as a failing host would.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "trivia/bot_object.h"
#include "platform/failure.h"
#include "platform/utf16.h"

namespace quizzle::testing {

struct ChatLine {
  std::int32_t colour;
  std::u16string text;
  bool operator==(const ChatLine&) const = default;
};

inline void PrintTo(const ChatLine& line, std::ostream* out) {
  *out << '(' << line.colour << ", \"" << platform::ToUtf8(line.text) << "\")";
}

class RecordingBot : public BotObject {
 public:
  void addchat(std::int32_t colour, std::u16string_view text) override {
    if (printed.size() + 1 >= refuseFromLine) throw Failure(ErrorNumber::HostObjectFailed, "addchat refused");
    printed.push_back({colour, std::u16string(text)});
  }
  void Send(std::u16string_view text) override {
    if (refuseSends) throw Failure(ErrorNumber::HostObjectFailed, "Send refused");
    sent.emplace_back(text);
  }
  // Refuses every later line and send.
  void RefuseEverything() {
    refuseFromLine = 1;
    refuseSends = true;
  }

  std::size_t refuseFromLine = std::numeric_limits<std::size_t>::max();  // counted from 1
  bool refuseSends = false;
  std::vector<ChatLine> printed;
  std::vector<std::u16string> sent;
};

}  // namespace quizzle::testing
