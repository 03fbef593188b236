#pragma once
// What a network's Quizzle keeps on disk, read as the plug-ins read it, for the module's web page:
// the timings and trusted bots in its settings store, and how many questions its answer files
// hold.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace quizzle::bouncer {

struct StoredSettings {
  std::array<std::string, 6> timings;  // A1 A2 B1 B2 C1 C2 as numbers; empty when the stored one is no number
  std::string bots;                    // "name1,name2"; empty: anyone may ask
};

StoredSettings ReadStoredSettings(const std::filesystem::path& settingsRoot);

// Counts the questions of answer files as "/loadanswer" reads them, read again only when a file
// changed (size or time), so a page shown often does not read a large file each time.
class AnswerCounts {
 public:
  // The questions "/loadanswer `file`" knows with Trivia folder `own` (its Custom.dat included)
  // sharing `shared`; -1 when the file cannot be read.
  std::int64_t KnownAfterLoading(const std::filesystem::path& own, const std::filesystem::path& shared,
                                 const std::string& file);
  // The pairs learned into `own`'s Custom.dat (0 when there is none yet).
  std::int64_t Learned(const std::filesystem::path& own);

 private:
  // Entries of one file; -1 when it cannot be read.
  std::int64_t Entries(const std::filesystem::path& folder, const std::string& name);

  struct Counted {
    std::filesystem::path file;
    std::filesystem::file_time_type time;
    std::uintmax_t size = 0;
    std::int64_t entries = 0;
  };
  std::vector<Counted> counted_;
};

}  // namespace quizzle::bouncer
