/*
 * Runs the registration tool as a child process and checks its exit code, its printed text and its
 * effect on the class registry. Regsvr starts the tool and gathers its output, while
 * DoublerRegistered looks into the registry from the test's own process. The two processes share
 * the temporary registry file, which is how a registration made by the tool becomes visible here.
 */
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "automation/class_registry.h"
#include "quizzle_version.h"
#include "temporary_registry.h"
#include "test_component_ids.h"

namespace {

struct ToolRun {
  int exitCode;
  std::string output;  // standard output and error together
};

// The arguments go through the shell as one string, so spaces split them and a path with a space
// would need quoting. An exit code of -1 means that the tool could not be started through a pipe
// or did not exit normally.
ToolRun Regsvr(const std::string& arguments) {
  const std::string command = std::string(REGSVR_PROGRAM) + " " + arguments + " 2>&1";
  std::FILE* pipe = popen(command.c_str(), "r");
  ToolRun run{-1, ""};
  if (pipe == nullptr) return run;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) run.output += buffer;
  // pclose gives a wait status, not the exit code, which has to be extracted from it.
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

bool DoublerRegistered() {
  CLSID clsid{};
  return quizzle::automation::FindClassByProgId("QuizzleTest.Doubler", &clsid) == S_OK;
}

class RegsvrTool : public testing::Test {
 protected:
  TemporaryRegistry registry_;
};

TEST_F(RegsvrTool, RegistersAndUnregistersASelfRegisteringModule) {
  const ToolRun registered = Regsvr(DOUBLER_COMPONENT);
  EXPECT_EQ(registered.exitCode, 0) << registered.output;
  EXPECT_NE(registered.output.find("DllRegisterServer in"), std::string::npos) << registered.output;
  EXPECT_NE(registered.output.find("succeeded"), std::string::npos) << registered.output;
  EXPECT_TRUE(DoublerRegistered());

  // Uses the registration left by the first run, so the order of the two runs matters.
  const ToolRun unregistered = Regsvr(std::string("-u -s ") + DOUBLER_COMPONENT);
  EXPECT_EQ(unregistered.exitCode, 0) << unregistered.output;
  EXPECT_EQ(unregistered.output, "") << "-s prints nothing";
  EXPECT_FALSE(DoublerRegistered());
}

TEST_F(RegsvrTool, RefusesOrFailsWithACodeAndASentence) {
  // Code 1 is a usage error, 3 a module that does not load, 4 a missing entry point and 5 a
  // refusal or a failed registration. The unmarked module does have its entry points, so its 5
  // comes from the missing mark alone; the entryless one carries the mark and gets as far as 4.
  const struct {
    std::string arguments;
    int exitCode;
    std::string says;
  } cases[] = {
      {UNMARKED_COMPONENT, 5, "lacks \"OLESelfRegister\""},
      {UNVERSIONED_COMPONENT, 5, "carries no version information"},
      {ENTRYLESS_COMPONENT, 4, "entry point DllRegisterServer was not found"},
      {std::string("-u ") + ENTRYLESS_COMPONENT, 4, "entry point DllUnregisterServer was not found"},
      {"/nonexistent/Quizzle.so", 3, "failed to load"},
      {"", 1, "usage: regsvr [-u] [-s] MODULE"},
      {"-x Module.so", 1, "usage:"},
      {"A.so B.so", 1, "usage:"},
      {"--version", 0, "regsvr (Quizzle) " QUIZZLE_VERSION "\n"},
      {"-h", 0, "  -u, --unregister"},
  };
  for (const auto& c : cases) {
    const ToolRun run = Regsvr(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << "regsvr " << c.arguments << " said: " << run.output;
    // Looks for a fragment only, so the wording around it may change.
    EXPECT_NE(run.output.find(c.says), std::string::npos) << "regsvr " << c.arguments << " said: " << run.output;
  }
  // The registry file appears with the first registration, so its absence after all the rows shows
  // that none of them registered anything.
  EXPECT_FALSE(std::filesystem::exists(registry_.file())) << "a refused module ran its registration";
}

TEST_F(RegsvrTool, ShowsTheErrorCodeOfAFailedRegistration) {
  registry_.RefuseWrites();
  const ToolRun run = Regsvr(DOUBLER_COMPONENT);
  EXPECT_EQ(run.exitCode, 5) << run.output;
  // 0x80040201 is SELFREG_E_CLASS, the result that registering a class gives when the registry
  // cannot be written. The text after it names the folder, since the code alone would not.
  EXPECT_NE(run.output.find("failed with error code 0x80040201: Cannot create \"" +
                            registry_.file().parent_path().string() + "\": "),
            std::string::npos)
      << "names what could not be written: " << run.output;
}

}  // namespace
