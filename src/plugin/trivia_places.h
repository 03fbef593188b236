#pragma once
// Where a plug-in object keeps its answer files: its own Trivia folder (Custom.dat, the user's
// files) and a shared one /loadanswer also reads from.
#include <filesystem>

namespace quizzle {

struct TriviaPlaces {
  std::filesystem::path own;
  std::filesystem::path shared;  // empty: none, names are read from `own` exactly as typed
};

// In order:
// - a folder the host gives (`hostFolder`), with the module's shipped answer files shared;
// - the Trivia folder beside the module, where one exists (build trees, tests, Windows), alone;
// - the user's own $XDG_DATA_HOME/quizzle/Trivia (created here), sharing the answer files
//   installed in PREFIX/share/quizzle/Trivia for a module in PREFIX/lib/quizzle.
TriviaPlaces ChooseTriviaPlaces(const std::filesystem::path& moduleFile, const std::filesystem::path& hostFolder);

}  // namespace quizzle
