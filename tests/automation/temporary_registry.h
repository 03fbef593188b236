#pragma once
// Points XDG_DATA_HOME at a fresh folder for one test, so the class registry starts empty and
// the user's own is never touched.
#include <filesystem>
#include <string_view>

#include "support/scoped_environment.h"
#include "support/temp_folder.h"

class TemporaryRegistry {
 public:
  std::filesystem::path file() const { return folder_.path() / FileInFolder; }
  // Puts `bytes` in the registry file as they are.
  void WriteFile(std::string_view bytes) const { folder_.Write(FileInFolder, bytes); }
  // Makes every registration fail: the registry's folder cannot be created where a plain file stands.
  void RefuseWrites() const { folder_.Write(FileInFolder.parent_path(), "a file where the folder should be"); }

 private:
  static inline const std::filesystem::path FileInFolder = std::filesystem::path("quizzle") / "registry.ini";

  quizzle::testing::TempFolder folder_;
  quizzle::testing::ScopedEnvironment dataHome_{"XDG_DATA_HOME", folder_.path().c_str()};
};
