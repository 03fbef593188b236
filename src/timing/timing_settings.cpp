#include "timing/timing_settings.h"

#include <string>
#include <vector>

#include "platform/failure.h"
#include "platform/lower_case.h"
#include "platform/number_text.h"
#include "platform/settings_store.h"
#include "platform/utf16.h"
#include "timing/timing_fields.h"

namespace Timer {
namespace {

constexpr std::u16string_view Application = u"Quizzle";
constexpr std::u16string_view Section = u"Timing";

// An unknown key has no default, so a missing value for it reads as no number.
std::u16string_view DefaultFor(std::u16string_view key) {
  for (const auto& timing : quizzle::TimingFields) {
    if (quizzle::platform::EqualsIgnoringCase(timing.key, key)) return timing.defaultText;
  }
  return {};
}

}  // namespace

std::int16_t LoadTiming(std::u16string_view key) {
  const std::u16string stored = quizzle::platform::GetSetting(Application, Section, key, DefaultFor(key));
  try {
    return quizzle::platform::ToInt16Floor(stored);
  } catch (const quizzle::Failure& failure) {
    using quizzle::platform::ToUtf8;
    const char* problem =
        failure.number() == quizzle::ErrorNumber::Overflow ? "is outside -32768 to 32767" : "is not a number";
    throw quizzle::Failure(failure.number(),
                           "The stored timing value " + ToUtf8(key) + " \"" + ToUtf8(stored) + "\" " + problem);
  }
}

void SaveTimings(std::int16_t A1, std::int16_t A2, std::int16_t B1, std::int16_t B2, std::int16_t C1,
                 std::int16_t C2) {
  const quizzle::TimingValues values{A1, A2, B1, B2, C1, C2};
  // One update, so that two hosts storing at once never leave a mix of their values.
  std::vector<quizzle::platform::Setting> settings;
  for (const auto& timing : quizzle::TimingFields) {
    settings.push_back({std::u16string(timing.key), quizzle::platform::NumberText(values.*timing.field)});
  }
  quizzle::platform::SaveSettings(Application, Section, settings);
}

}  // namespace Timer
