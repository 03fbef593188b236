// Plays arbitrary channel talk and emotes from three senders through the recognisers, with the
// trivia bots' dialects and the default forms side by side, and checks what every line may do
// to the game: a learned pair is the question that was pending with an answer revealed by its
// asker, at most one a line, and no revealed answer is left pending.
//
// Input: one event a line ('\n'); its first byte picks the sender (bits 0-1: the two bots or a
// player) and the form (bit 2: an emote), the rest is the UTF-8 text.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/lower_case.h"
#include "platform/random_source.h"
#include "platform/sleeper.h"
#include "platform/utf16.h"
#include "trivia/answers/answer_list.h"
#include "trivia/bot_object.h"
#include "trivia/recognise/pending_strings.h"
#include "trivia/recognise/recognisers.h"
#include "trivia/recognise/trusted_bots.h"
#include "trivia/timing/timing.h"

namespace {

void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}

class SilentBot : public quizzle::BotObject {
 public:
  void addchat(std::int32_t, std::u16string_view) override {}
  void Send(std::u16string_view) override {}
};

// Every gate draw answers; no delay is ever waited.
class FixedRandom : public quizzle::platform::RandomSource {
 public:
  void ReseedFromClock() override {}
  float NextFraction() override { return 0.05f; }
};

class NoSleep : public quizzle::platform::Sleeper {
 public:
  void SleepMilliseconds(std::int32_t) override {}
};

constexpr std::u16string_view Senders[] = {u"TriviaBot", u"QuizBot", u"Mallory", u"mallory"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static SilentBot bot;
  static FixedRandom random;
  static NoSleep sleeper;
  static const quizzle::TrustedBots anyone;
  static const quizzle::TimingValues noTiming;
  // A folder that does not exist: pairs are learned into the list, never saved.
  static const std::filesystem::path noFolder = "/nonexistent/quizzle-fuzz/Trivia";

  quizzle::AnswerList answers;
  answers.ResetList();
  answers.AppendEntry(u"WHAT IS THE CAPITAL OF FRANCE?|Paris");
  answers.AppendEntry(u"How many legs does a spider have?|eight");
  quizzle::PendingStrings pending;
  const quizzle::RecogniserContext context{answers, pending, bot, noTiming, random, sleeper, anyone, noFolder};

  std::string_view rest(reinterpret_cast<const char*>(data), size);
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    const std::string_view event = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    if (event.empty()) continue;
    const auto pick = static_cast<std::uint8_t>(event[0]);
    const std::u16string_view sender = Senders[pick & 3];
    const std::u16string text = quizzle::platform::FromUtf8(event.substr(1));

    const std::u16string askedBefore = pending.PendingQuestion;
    const std::u16string askerBefore = pending.PendingQuestionSender;
    const std::size_t entriesBefore = answers.EntryCount();
    if (pick & 4) {
      quizzle::HandleEmote(text, sender, context);
    } else {
      quizzle::HandleTalkLine(text, sender, context);
    }

    Require(pending.PendingAnswer.empty(), "a revealed answer is left pending");
    const std::size_t entries = answers.EntryCount();
    Require(entries <= entriesBefore + 1, "one line learned more than one pair");
    if (entries == entriesBefore) continue;
    const std::u16string_view learned = answers.Entry(entries - 1);
    if (!askedBefore.empty() && learned.starts_with(askedBefore + u"|")) {
      Require(quizzle::platform::EqualsIgnoringCase(sender, askerBefore), "a pair was revealed by another sender");
    } else {
      // The default forms test a question they do not know as a reveal of itself.
      const bool asksInDefaultForm = (pick & 4) ? text.find(u'$') != std::u16string::npos
                                                : quizzle::platform::EqualsIgnoringCase(text.substr(0, 3), u"q #");
      Require(asksInDefaultForm, "learned a question that was not pending");
    }
  }
  return 0;
}
