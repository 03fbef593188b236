#include "answers/learn_pair.h"

#include <exception>

#include "answers/save_to_custom.h"
#include "platform/utf16.h"

namespace quizzle {
namespace {

// Runs one step that must not end the learning; false when it failed.
template <class Step>
bool Passed(Step&& step) noexcept {
  try {
    step();
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

std::optional<std::u16string> LearnPair(AnswerList& list, const std::filesystem::path& triviaFolder,
                                        std::u16string_view question, std::u16string_view answer,
                                        const std::function<void()>& betweenSteps) {
  // Learning happens inside a chat event, which must never fail: each step that cannot be
  // completed is passed over and the next one runs.
  std::optional<std::u16string> whyNot;
  Passed([&] { whyNot = Timer::WhyNotKept(triviaFolder, question, answer); });
  if (!whyNot) {
    Passed([&] {
      std::u16string entry;
      entry.reserve(question.size() + 1 + answer.size());
      entry.append(question).append(u"|").append(answer);
      list.AppendEntry(entry);
    });
  }
  if (betweenSteps) Passed(betweenSteps);
  if (whyNot) return u"Not learned: " + *whyNot + u".";
  std::optional<std::u16string> problem;
  try {
    Timer::SaveToCustom(triviaFolder, question, answer);
  } catch (const std::exception& failure) {
    Passed([&] { problem = u"Could not save to Custom.dat: " + platform::FromUtf8(failure.what()); });
    if (!problem) problem = u"Could not save to Custom.dat.";
  } catch (...) {
    problem = u"Could not save to Custom.dat.";
  }
  return problem;
}

}  // namespace quizzle
