#pragma once
// A fresh folder for the files a fuzz target writes, so its inputs never touch the user's data
// or another run's. Made once per run; a run that cannot have one stops.
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace quizzle::fuzzing {

inline std::filesystem::path NewTempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "quizzle-fuzz-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    std::fprintf(stderr, "no temporary folder\n");
    std::abort();
  }
  return pattern;
}

}  // namespace quizzle::fuzzing
