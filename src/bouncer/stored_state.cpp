/*
 * Turns a network's saved timings and trusted bots into display text, and counts the entries of
 * its answer files. Both public counts go through one private routine, which asks the file system
 * for time and size and parses a file only when counted_ has no matching record. That cache gains
 * one record per distinct path, and nothing here removes them.
 */
#include "bouncer/stored_state.h"

#include <algorithm>
#include <exception>

#include "platform/number_text.h"
#include "platform/utf16.h"
#include "trivia/answers/answer_files.h"
#include "trivia/recognise/trusted_bots.h"
#include "trivia/timing/timing.h"

namespace quizzle::bouncer {

StoredSettings ReadStoredSettings(const std::filesystem::path& settingsRoot) {
  StoredSettings stored;
  for (std::size_t i = 0; i < TimingFields.size(); ++i) {
    // The try sits inside the loop, so a timing that fails to load empties only its own string and
    // the others are still read.
    try {
      stored.timings[i] = platform::ToUtf8(platform::NumberText(LoadTiming(TimingFields[i].key, settingsRoot)));
    } catch (const std::exception&) {
      // Shown empty: the form then asks for all six again.
    }
  }
  stored.bots = platform::ToUtf8(TrustedBots::Load(settingsRoot).SettingText());
  return stored;
}

std::int64_t AnswerCounts::KnownAfterLoading(const std::filesystem::path& own, const std::filesystem::path& shared,
                                             const std::string& file) {
  std::filesystem::path folder;
  try {
    folder = AnswerFileFolder(own, shared, platform::FromUtf8(file));
  } catch (const std::exception&) {
    return -1;
  }
  const std::int64_t entries = Entries(folder, file);
  // Tested before the sum: with 5 learned pairs, -1 + 5 would pass for 4 questions.
  if (entries < 0) return -1;
  // The learned pairs follow, even after Custom.dat itself (the list then holds them twice).
  return entries + Learned(own);
}

std::int64_t AnswerCounts::Learned(const std::filesystem::path& own) {
  // Entries gives -1 for a missing or unreadable file; the clamp turns that into 0, so callers can
  // add the result.
  return std::max<std::int64_t>(Entries(own, platform::ToUtf8(CustomFileName)), 0);
}

std::int64_t AnswerCounts::Entries(const std::filesystem::path& folder, const std::string& name) {
  const std::filesystem::path file = TriviaFile(folder, platform::FromUtf8(name));
  std::error_code error;
  const auto time = std::filesystem::last_write_time(file, error);
  // Skipped when the time could not be read, because a successful file_size would clear the error
  // tested next.
  const auto size = error ? 0 : std::filesystem::file_size(file, error);
  if (error) return -1;
  auto seen = std::find_if(counted_.begin(), counted_.end(), [&](const Counted& c) { return c.file == file; });
  if (seen != counted_.end() && seen->time == time && seen->size == size) return seen->entries;
  AnswerList list;
  list.ResetList();
  try {
    LoadAnswerFile(list, folder, platform::FromUtf8(name));
  } catch (const std::exception&) {
    // Failures are not recorded, so the next call tries the file again.
    return -1;
  }
  // A list still holding only its empty placeholder knows no question.
  const auto entries =
      list.EntryCount() == 0 || list.Entry(0).empty() ? 0 : static_cast<std::int64_t>(list.EntryCount());
  // The insert may move the vector's storage, hence seen is taken anew from its result. The time
  // and size stored next were read before the parse, so a change made meanwhile leads to another
  // read.
  if (seen == counted_.end()) seen = counted_.insert(counted_.end(), Counted{file, {}, 0, 0});
  *seen = {file, time, size, entries};
  return entries;
}

}  // namespace quizzle::bouncer
