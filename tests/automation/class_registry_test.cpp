/*
 * Exercises the file that maps program names to class identifiers and class identifiers to
 * modules. Tests write to it by registering, or by placing raw text in it, and then read it back
 * through the lookup functions. Each test has its own temporary registry, so nothing registered in
 * one is seen in another. The cases cover replacement, removal, damaged content and a file that
 * cannot be written.
 */
#include <gtest/gtest.h>

#include "automation/class_registry.h"
#include "platform/ini_file.h"
#include "temporary_registry.h"

namespace {

using namespace quizzle::automation;

constexpr CLSID kClass = {0x11111111, 0x2222, 0x3333, {0x44, 0x44, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55}};
// The identifiers differ only in the last digit of the first field, so a lookup that compared just
// part of them would mix them up.
constexpr CLSID kOtherClass = {0x11111112, 0x2222, 0x3333, {0x44, 0x44, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55}};
constexpr IID kInterface = {0x11111113, 0x2222, 0x3333, {0x44, 0x44, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55}};

class ClassRegistry : public testing::Test {
 protected:
  TemporaryRegistry registry_;
  const ClassRecord record_{kClass, "Quizzle.clsPlugin", "/opt/quizzle/Quizzle.so", kInterface};
};

TEST_F(ClassRegistry, LivesInTheDataFolder) { EXPECT_EQ(ClassRegistryFile(), registry_.file()); }

TEST_F(ClassRegistry, ARegisteredClassIsFoundByNameAndIdentifierUntilUnregistered) {
  ASSERT_EQ(RegisterInprocClass(record_), S_OK);
  EXPECT_TRUE(std::filesystem::exists(registry_.file()));

  CLSID found{};
  // Names are looked up without regard to case, yet the record read back below keeps the spelling
  // it was registered with.
  EXPECT_EQ(FindClassByProgId("quizzle.CLSPLUGIN", &found), S_OK);
  EXPECT_TRUE(found == kClass);
  ClassRecord read;
  ASSERT_EQ(FindClass(kClass, &read), S_OK);
  EXPECT_EQ(read.progId, "Quizzle.clsPlugin");
  EXPECT_EQ(read.modulePath, "/opt/quizzle/Quizzle.so");
  EXPECT_TRUE(read.defaultInterface == kInterface);

  ASSERT_EQ(UnregisterInprocClass(kClass), S_OK);
  // Unregistering takes only the identifier, so the name entry must be found and removed through
  // it as well.
  EXPECT_EQ(FindClassByProgId("Quizzle.clsPlugin", &found), REGDB_E_CLASSNOTREG);
  std::filesystem::path module;
  EXPECT_EQ(FindModuleForClass(kClass, &module), REGDB_E_CLASSNOTREG);
  EXPECT_EQ(UnregisterInprocClass(kClass), S_OK) << "unregistering twice is no failure";
}

TEST_F(ClassRegistry, RegisteringAgainReplacesTheOldNameButLeavesOtherClassesAlone) {
  ASSERT_EQ(RegisterInprocClass(record_), S_OK);
  ASSERT_EQ(RegisterInprocClass({kOtherClass, "Other.Thing", "/x/Other.so", kInterface}), S_OK);
  // Same class under a new name: the old name must stop resolving, or it would go on leading to
  // this class.
  ASSERT_EQ(RegisterInprocClass({kClass, "Quizzle.Renamed", "/opt/quizzle/Quizzle.so", kInterface}), S_OK);
  CLSID found{};
  EXPECT_EQ(FindClassByProgId("Quizzle.clsPlugin", &found), REGDB_E_CLASSNOTREG);
  EXPECT_EQ(FindClassByProgId("Quizzle.Renamed", &found), S_OK);

  // Removes the renamed class while the other stays registered, to show that removal touches one
  // class only.
  ASSERT_EQ(UnregisterInprocClass(kClass), S_OK);
  EXPECT_EQ(FindClassByProgId("Other.Thing", &found), S_OK);
  EXPECT_TRUE(found == kOtherClass);
}

TEST_F(ClassRegistry, ADamagedFileReadsAsNotRegisteredAndIsRepairedByRegistering) {
  // Below the garbage line, the name's section holds an identifier that cannot be parsed, and the
  // class's section has no module path. Both lookups therefore reach a section and must still
  // answer as if nothing were registered.
  registry_.WriteFile("\x01\x02 garbage [unclosed\n"
                      "[ProgID\\Quizzle.clsPlugin]\nCLSID = {not-a-guid}\n"
                      "[CLSID\\{11111111-2222-3333-4444-555555555555}]\nProgID = Quizzle.clsPlugin\n");
  CLSID found{};
  EXPECT_EQ(FindClassByProgId("Quizzle.clsPlugin", &found), REGDB_E_CLASSNOTREG);
  std::filesystem::path module;
  EXPECT_EQ(FindModuleForClass(kClass, &module), REGDB_E_CLASSNOTREG) << "no module path recorded";

  ASSERT_EQ(RegisterInprocClass(record_), S_OK);
  EXPECT_EQ(FindClassByProgId("Quizzle.clsPlugin", &found), S_OK);
  EXPECT_EQ(FindModuleForClass(kClass, &module), S_OK);
}

// Hand-edited or left by older registrations: every spelling of the name goes, or one left
// behind would still be the one a lookup finds.
TEST_F(ClassRegistry, RegisteringReplacesTheNameInEveryCase) {
  // Both spellings point to the other class and neither matches the record's own, so a replacement
  // by exact spelling would leave them behind.
  registry_.WriteFile("[ProgID\\quizzle.clsplugin]\nCLSID = {11111112-2222-3333-4444-555555555555}\n"
                      "[ProgID\\QUIZZLE.CLSPLUGIN]\nCLSID = {11111112-2222-3333-4444-555555555555}\n");
  ASSERT_EQ(RegisterInprocClass(record_), S_OK);
  CLSID found{};
  for (const char* name : {"quizzle.clsplugin", "QUIZZLE.CLSPLUGIN", "Quizzle.clsPlugin"}) {
    EXPECT_EQ(FindClassByProgId(name, &found), S_OK) << name;
    EXPECT_TRUE(found == kClass) << name << " still names the old class";
  }
  std::size_t progIdSections = 0;
  const auto document = quizzle::platform::ReadIniFile(registry_.file());
  // Adds 1 for each section whose name has the prefix. Three spellings resolve above, but just one
  // section may remain: the two old ones are gone and the new one is written.
  for (const auto& entry : document.Sections()) progIdSections += entry.first.starts_with("ProgID\\");
  EXPECT_EQ(progIdSections, 1u);
}

TEST_F(ClassRegistry, AnUnwritableFileIsASelfRegistrationErrorThatNamesTheFile) {
  registry_.RefuseWrites();
  EXPECT_EQ(RegisterInprocClass(record_), SELFREG_E_CLASS);
  const std::string problem = RegistryWriteProblem();
  // The result code cannot say which path failed, so the text is read separately, after the failed
  // registration.
  EXPECT_NE(problem.find(registry_.file().parent_path().string()), std::string::npos) << problem;
}

}  // namespace
