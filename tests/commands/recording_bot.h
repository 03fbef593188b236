/*
 * Keeps what code under test prints through addchat, so a test can compare `lines` afterwards.
 * Setting refuseFromLine makes printing fail midway.
 */
#pragma once
// A bot object that records the printed lines and can refuse from a given line on.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "chat/bot_object.h"
#include "platform/failure.h"
#include "platform/utf16.h"

namespace quizzle::testing {

struct ChatLine {
  std::int32_t colour;
  std::u16string text;
  bool operator==(const ChatLine&) const = default;
};

// GoogleTest finds this by its name and shows readable text when a comparison fails.
inline void PrintTo(const ChatLine& line, std::ostream* out) {
  *out << '(' << line.colour << ", \"" << platform::ToUtf8(line.text) << "\")";
}

class RecordingBot : public BotObject {
 public:
  void addchat(std::int32_t colour, std::u16string_view text) override {
    // With refuseFromLine 3, two lines are kept and the third call throws. Refused lines are not
    // stored, so later calls throw too.
    if (lines.size() + 1 >= refuseFromLine) throw Failure(ErrorNumber::HostObjectFailed, "addchat refused");
    lines.push_back({colour, std::u16string(text)});
  }
  void Send(std::u16string_view text) override { ADD_FAILURE() << "unexpected Send: " << platform::ToUtf8(text); }

  std::size_t refuseFromLine = std::numeric_limits<std::size_t>::max();  // counted from 1
  std::vector<ChatLine> lines;
};

}  // namespace quizzle::testing
