/*
 * Turns a 24-bit colour into a two-digit IRC colour code around a chat line. The palette index is
 * itself the IRC colour number, so the entries must stay in that order.
 */
#include "bouncer/chat_colour.h"

#include <array>

namespace quizzle::bouncer {
namespace {

// Signed, because the channel differences can be negative before they are squared.
struct Rgb {
  int red, green, blue;
};

// The usual rendering of colours 0 to 15 in IRC clients.
constexpr std::array<Rgb, 16> IrcPalette{{{255, 255, 255},
                                          {0, 0, 0},
                                          {0, 0, 127},
                                          {0, 147, 0},
                                          {255, 0, 0},
                                          {127, 0, 0},
                                          {156, 0, 156},
                                          {252, 127, 0},
                                          {255, 255, 0},
                                          {0, 252, 0},
                                          {0, 147, 147},
                                          {0, 255, 255},
                                          {0, 0, 252},
                                          {255, 0, 255},
                                          {127, 127, 127},
                                          {210, 210, 210}}};

}  // namespace

int NearestIrcColour(std::int32_t bbggrr) {
  // Red is the lowest byte, and the masks drop anything above the 24 bits. 0x000080FF gives red
  // 255, green 128, blue 0; entry 7 (252, 127, 0) is nearest, at distance 9 + 1 + 0 = 10.
  const Rgb wanted{bbggrr & 0xff, (bbggrr >> 8) & 0xff, (bbggrr >> 16) & 0xff};
  int nearest = 0;
  // Above the largest possible distance, 3 * 255 * 255 = 195075, so the first entry always
  // replaces it.
  int nearestDistance = 1 << 30;
  for (int i = 0; i < static_cast<int>(IrcPalette.size()); ++i) {
    const Rgb& c = IrcPalette[static_cast<std::size_t>(i)];
    const int distance = (c.red - wanted.red) * (c.red - wanted.red) +
                         (c.green - wanted.green) * (c.green - wanted.green) +
                         (c.blue - wanted.blue) * (c.blue - wanted.blue);
    // Strictly less, so on a tie the lower colour number stays.
    if (distance < nearestDistance) {
      nearest = i;
      nearestDistance = distance;
    }
  }
  return nearest;
}

std::string ColouredChatLine(std::int32_t bbggrr, std::string_view text, bool colours) {
  if (!colours) return std::string(text);
  // Colour 7 is written "07". The closing \x0f resets the formatting at the end of the line.
  const int number = NearestIrcColour(bbggrr);
  // Two digits always, so a line that starts with a digit keeps it.
  return "\x03" + std::string{static_cast<char>('0' + number / 10), static_cast<char>('0' + number % 10)} +
         std::string(text) + "\x0f";
}

}  // namespace quizzle::bouncer
