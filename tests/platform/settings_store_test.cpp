/*
 * Saves and reads settings through real files, each test under an XDG_CONFIG_HOME of its own.
 * SaveSetting and GetSetting are the calls under test; SettingsFile and ReadIniFile look at the
 * same file from outside, to see what reached the disk. Beyond plain round trips the tests cover
 * damaged files, files that cannot be read or written, and two processes writing at once, where an
 * update must not lose what the other has stored.
 */
#include "platform/settings_store.h"

#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

#include "platform/failure.h"
#include "platform/ini_file.h"
#include "platform/number_text.h"
#include "platform/utf16.h"
#include "support/child_part.h"
#include "support/scoped_environment.h"
#include "support/temp_folder.h"

namespace quizzle::platform {
namespace {

namespace fs = std::filesystem;

// Each test gets an empty configuration folder of its own.
class SettingsStore : public ::testing::Test {
 protected:
  testing::TempFolder folder_;
  // Must stay below folder_: members are initialised in the order of declaration, and this one
  // needs the folder's path.
  testing::ScopedEnvironment configHome_{"XDG_CONFIG_HOME", folder_.path().c_str()};
};

TEST_F(SettingsStore, LivesInOneFilePerApplicationUnderTheConfigFolder) {
  EXPECT_EQ(SettingsFile(u"Quizzle"), folder_.path() / "Quizzle" / "settings.ini");
  SaveSetting(u"Quizzle", u"Timing", u"A1", u"160");
  EXPECT_TRUE(fs::is_regular_file(folder_.path() / "Quizzle" / "settings.ini"));
  EXPECT_EQ(ToUtf8(GetSetting(u"Other", u"Timing", u"A1", u"none")), "none") << "applications are apart";
  // The application's name becomes one folder in the path. An empty name, ".." or one with a slash
  // would lead to a different place, so such names are refused.
  for (const std::u16string_view name : {u"", u"..", u"a/b"}) {
    EXPECT_THROW(SettingsFile(name), Failure) << "application \"" << ToUtf8(name) << '"';
  }
}

TEST_F(SettingsStore, ValuesRoundTripAndMissingOnesReadAsTheDefault) {
  const std::u16string_view values[] = {
      u"160",
      u"",
      u"  padded  ",
      u"\"quoted\"",
      u"a = b",
      u"# not a comment",
      u"two\nlines",
      u"back\\slash",
      u"\u00E9t\u00E9 \u0416 \U0001F600",
  };
  int n = 0;
  // All values are saved before the first is read, under the keys "0", "1" and so on, so every
  // save must also preserve the earlier ones. The empty value under "1" has to come back empty and
  // not as the default.
  for (const auto value : values) SaveSetting(u"Quizzle", u"Values", NumberText(n++), value);
  n = 0;
  for (const auto value : values) {
    EXPECT_EQ(ToUtf8(GetSetting(u"Quizzle", u"Values", NumberText(n++), u"missing")), ToUtf8(value));
  }
  const struct {
    std::u16string_view section;
    // The second entry differs from a stored one only in the case of its section, so it must count
    // as missing.
    std::u16string_view key;
  } missing[] = {{u"Values", u"99"}, {u"values", u"0"}, {u"Nowhere", u"0"}};
  for (const auto& m : missing) {
    EXPECT_EQ(ToUtf8(GetSetting(u"Quizzle", m.section, m.key, u"default")), "default")
        << ToUtf8(m.section) << "/" << ToUtf8(m.key);
  }
}

TEST_F(SettingsStore, DamagedFileReadsWhatItCanAndAWriteKeepsIt) {
  // The opening line is neither header nor key, A2 has a quote that never closes, and the last
  // header lacks both its bracket and a line break. Reading A2 therefore gives the caller's
  // default, 185, while A1 before it is still found.
  const fs::path file = folder_.Write(
      "Quizzle/settings.ini",
      "\xFF\xFE garbage\n[Timing]\nA1 = 12.7\nbroken line\nA2 = \"unterminated\n[Other]\nkeep = me\n[Half");
  EXPECT_EQ(ToUtf8(GetSetting(u"Quizzle", u"Timing", u"A1", u"160")), "12.7");
  EXPECT_EQ(ToUtf8(GetSetting(u"Quizzle", u"Timing", u"A2", u"185")), "185");
  SaveSetting(u"Quizzle", u"Timing", u"B1", u"4");
  // Read from the disk again, so the check covers what the save really wrote: the new key beside
  // the old ones, in its own section and in another.
  const IniDocument after = ReadIniFile(file);
  EXPECT_EQ(after.Get("Timing", "A1"), "12.7");
  EXPECT_EQ(after.Get("Timing", "B1"), "4");
  EXPECT_EQ(after.Get("Other", "keep"), "me");
}

TEST_F(SettingsStore, RefusedWriteFailsNamingTheFileAndLeavesNoTemporaryFile) {
  const fs::path store = folder_.path() / "Quizzle";
  // A folder where the file should be: no process, not even the superuser, can write it.
  fs::create_directories(store / "settings.ini");
  try {
    SaveSetting(u"Quizzle", u"Timing", u"A1", u"160");
    FAIL() << "writing over a folder succeeded";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.number(), ErrorNumber::PathFileAccess) << failure.what();
    // The message has to contain the full path of the settings file, so that a user can tell which
    // file was refused.
    EXPECT_NE(std::string(failure.what()).find((store / "settings.ini").string()), std::string::npos) << failure.what();
  }
  for (const auto& entry : fs::directory_iterator(store)) {
    // A lock file may remain beside the settings; other leftovers count as an abandoned temporary
    // file.
    EXPECT_TRUE(entry.path().filename() == "settings.ini" || entry.path().extension() == ".lock")
        << "left behind: " << entry.path();
  }
}

TEST_F(SettingsStore, ASettingsFileThatCannotBeReadIsNamedWithTheReason) {
  fs::create_directories(folder_.path() / "Quizzle" / "settings.ini");
  try {
    // A file that exists but cannot be read is an error, unlike a missing one, for which the
    // default is returned.
    GetSetting(u"Quizzle", u"Timing", u"A1", u"160");
    FAIL() << "read a folder as settings";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.number(), ErrorNumber::PathFileAccess) << failure.what();
    EXPECT_EQ(std::string(failure.what()),
              "Cannot open \"" + (folder_.path() / "Quizzle" / "settings.ini").string() + "\": Is a directory");
  }
}

TEST_F(SettingsStore, WriteIntoAReadOnlyFolderIsPermissionDenied) {
  const fs::path store = folder_.path() / "Quizzle";
  // Saved while the folder is still writable, so that there is a value to read back at the end.
  SaveSetting(u"Quizzle", u"Timing", u"A1", u"160");
  fs::permissions(store, fs::perms::owner_read | fs::perms::owner_exec);
  // The superuser is not bound by permission bits, so the body runs through RunUnprivileged to
  // make the refusal happen for any user who starts the tests.
  testing::RunUnprivileged(folder_.path(), [] {
    try {
      SaveSetting(u"Quizzle", u"Timing", u"A2", u"185");
      FAIL() << "wrote into a read-only folder";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.number(), ErrorNumber::PermissionDenied) << failure.what();
    }
    // Reading still has to work here, so it must not depend on creating a file in the folder.
    EXPECT_EQ(ToUtf8(GetSetting(u"Quizzle", u"Timing", u"A1", u"")), "160");
  });
}

TEST_F(SettingsStore, TwoProcessesWritingAtOnceLoseNoKey) {
  constexpr int kWrites = 100;
  // Both processes write to the same section of the same file under different keys. If one read
  // the file, and the other saved before the first wrote its version back, the other's key would
  // vanish.
  auto writeKeys = [](const char16_t* prefix) {
    for (int i = 0; i < kWrites; ++i) SaveSetting(u"Quizzle", u"Race", prefix + NumberText(i), u"x");
  };
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    try {
      // The child must end through _exit on both paths. Returning or throwing would let it carry
      // on with the test run as a second copy and clean up the temporary folder the parent still
      // uses.
      writeKeys(u"child");
    } catch (...) {
      _exit(1);
    }
    _exit(0);
  }
  writeKeys(u"parent");
  int status = 0;
  // The file is examined only after the child has ended, when all 200 writes are done.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
  // Copied out of the section map, because the document it comes from is a temporary that is gone
  // after this statement.
  const auto keys = ReadIniFile(SettingsFile(u"Quizzle")).Sections().at("Race");
  std::string lost;
  for (const char* prefix : {"child", "parent"}) {
    for (int i = 0; i < kWrites; ++i) {
      // Missing keys are gathered into one text, so a single failure shows which process lost
      // which writes.
      if (!keys.contains(prefix + std::to_string(i))) lost += " " + (prefix + std::to_string(i));
    }
  }
  EXPECT_EQ(lost, "") << "of " << 2 * kWrites << " keys, " << keys.size() << " are left";
}

}  // namespace
}  // namespace quizzle::platform
