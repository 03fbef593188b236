#include <array>
#include <cstddef>
#include <string>

#include "commands/command_line.h"
#include "commands/typed_commands.h"
#include "platform/failure.h"
#include "platform/number_text.h"
#include "platform/utf16.h"
#include "timing/timing_fields.h"
#include "timing/timing_settings.h"

namespace quizzle {
namespace {

using Pieces = std::array<std::u16string_view, TimingFields.size()>;

// Each piece but the last ends at one blank; the last takes everything left, blanks included.
// A missing piece is empty text, as is the piece between two blanks.
Pieces SplitPieces(std::u16string_view numbers) {
  Pieces pieces;
  for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
    const CommandLine split = SplitCommandLine(numbers);
    pieces[i] = split.word;
    numbers = split.rest;
  }
  pieces.back() = numbers;
  return pieces;
}

std::int16_t PieceValue(std::size_t index, std::u16string_view piece) {
  try {
    return platform::ToInt16Nearest(piece);
  } catch (const Failure& failure) {
    const char* problem =
        failure.number() == ErrorNumber::Overflow ? "is outside -32768 to 32767" : "is not a number";
    throw Failure(failure.number(), "/times: piece " + std::to_string(index + 1) + " (\"" +
                                        platform::ToUtf8(piece) + "\") " + problem);
  }
}

}  // namespace

void TimesCommand(std::u16string_view numbers, CommandTarget& target) {
  const Pieces pieces = SplitPieces(numbers);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    // Stored at once: a later piece that fails leaves the earlier ones in use.
    target.timing.*TimingFields[i].field = PieceValue(i, pieces[i]);
  }
  const TimingValues& t = target.timing;
  Timer::SaveTimings(t.A1, t.A2, t.B1, t.B2, t.C1, t.C2);
}

}  // namespace quizzle
