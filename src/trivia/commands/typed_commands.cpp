#include "trivia/commands/typed_commands.h"

#include <array>
#include <cstddef>
#include <string>

#include "platform/failure.h"
#include "platform/lower_case.h"
#include "platform/number_text.h"
#include "platform/text_cuts.h"
#include "platform/utf16.h"
#include "trivia/answers/answer_files.h"
#include "trivia/colours.h"

namespace quizzle {
namespace {

// A typed line is cut at its first space into the command word and the rest (empty when the
// line has no space); a tab belongs to the word.
constexpr std::u16string_view Blank = u" ";

// "/loadanswer": the named file, then the learned pairs, into a reset list; answering on.

// Learned pairs go to Custom.dat only once answering is on, so a first load finds none: a
// missing file is an empty one. Any other failure to read it still fails the load.
void LoadLearnedPairs(const CommandContext& context) {
  try {
    LoadAnswerFile(context.answers, context.triviaFolder, CustomFileName);
  } catch (const Failure& failure) {
    if (failure.number() != ErrorNumber::FileNotFound) throw;
  }
}

void LoadAnswerCommand(std::u16string_view fileName, const CommandContext& context) {
  context.answers.ResetList();
  LoadAnswerFile(context.answers, AnswerFileFolder(context.triviaFolder, context.sharedFolder, fileName), fileName);
  LoadLearnedPairs(context);
  context.bot.addchat(colour::Green, std::u16string(u"Quizzle Now Loaded: ").append(fileName));
  context.isLoaded = true;
  context.triviaBots = TrustedBots::Load(context.settingsRoot);
  for (const auto& timing : TimingFields) {
    context.timing.*timing.field = LoadTiming(timing.key, context.settingsRoot);
  }
}

// "/times": six numbers, each rounded to the nearest whole number, used at once and saved as a set.

using Pieces = std::array<std::u16string_view, TimingFields.size()>;

// Each piece but the last ends at one blank; the last takes everything left, blanks included.
// A missing piece is empty text, as is the piece between two blanks.
Pieces SplitPieces(std::u16string_view numbers) {
  Pieces pieces;
  for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
    const auto split = platform::SplitAtFirst(numbers, Blank);
    pieces[i] = split.before;
    numbers = split.after.value_or(std::u16string_view{});
  }
  pieces.back() = numbers;
  return pieces;
}

std::int16_t PieceValue(std::size_t index, std::u16string_view piece) {
  try {
    return platform::ToInt16Nearest(piece);
  } catch (const Failure& failure) {
    const char* problem = failure.number() == ErrorNumber::Overflow ? "is outside -32768 to 32767" : "is not a number";
    throw Failure(failure.number(),
                  "/times: piece " + std::to_string(index + 1) + " (\"" + platform::ToUtf8(piece) + "\") " + problem);
  }
}

void TimesCommand(std::u16string_view numbers, const CommandContext& context) {
  const Pieces pieces = SplitPieces(numbers);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    // Stored at once: a later piece that fails leaves the earlier ones in use.
    context.timing.*TimingFields[i].field = PieceValue(i, pieces[i]);
  }
  const TimingValues& t = context.timing;
  SaveTimings(t.A1, t.A2, t.B1, t.B2, t.C1, t.C2, context.settingsRoot);
}

// "/stopanswer": the list forgotten, answering off.

void StopAnswerCommand(std::u16string_view /*ignored*/, const CommandContext& context) {
  context.answers.EraseList();
  context.isLoaded = false;
  context.bot.addchat(colour::Green, u"Quizzle Unloaded");
}

// "/triviabot": who may ask questions, kept in the settings store.

void TriviaBotCommand(std::u16string_view commaSeparatedNames, const CommandContext& context) {
  const TrustedBots bots(commaSeparatedNames);
  bots.Save(context.settingsRoot);  // a refused save changes nothing here
  context.triviaBots = bots;
  const std::u16string shown = bots.IsEmpty() ? u"anyone" : bots.SettingText();
  context.bot.addchat(colour::Green, u"Quizzle Trivia Bots: " + shown);
}

struct Command {
  std::u16string_view word;
  void (*run)(std::u16string_view rest, const CommandContext& context);
};

constexpr std::array<Command, 4> Commands{{
    {u"/loadanswer", LoadAnswerCommand},
    {u"/times", TimesCommand},
    {u"/stopanswer", StopAnswerCommand},
    {u"/triviabot", TriviaBotCommand},
}};

}  // namespace

bool RunTypedCommand(std::u16string_view typed, const CommandContext& context) {
  const auto line = platform::SplitAtFirst(typed, Blank);
  for (const Command& command : Commands) {
    if (platform::EqualsIgnoringCase(line.before, command.word)) {
      command.run(line.after.value_or(std::u16string_view{}), context);
      return true;
    }
  }
  return false;
}

}  // namespace quizzle
