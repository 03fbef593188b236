// regsvr [-u] [-s] MODULE: asks a self-registering component module to record its classes in
// (or, with -u, remove them from) the per-user class registry. -s prints nothing.
//
// Exit codes: 0 done; 1 bad command line; 3 the module cannot be loaded; 4 it lacks the entry
// point; 5 not registered: the module is not marked as self-registering, or its entry point
// reported a failure.
#include <cstdio>
#include <string>
#include <string_view>

#include "automation/class_registry.h"
#include "automation/result_text.h"
#include "automation/self_registration_call.h"

namespace {

enum ExitCode { kDone = 0, kBadCommandLine = 1, kCannotLoad = 3, kNoEntryPoint = 4, kNotRegistered = 5 };

struct Options {
  bool unregister = false;
  bool silent = false;
  std::string module;
};

bool ReadOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "-u")
      options.unregister = true;
    else if (arg == "-s")
      options.silent = true;
    else if (arg.starts_with('-') || !options.module.empty())
      return false;
    else
      options.module = arg;
  }
  return !options.module.empty();
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ReadOptions(argc, argv, options)) {
    std::fprintf(stderr, "usage: regsvr [-u] [-s] MODULE\n");
    return kBadCommandLine;
  }
  auto say = [&](std::FILE* stream, const std::string& sentence) {
    if (!options.silent) std::fprintf(stream, "%s\n", sentence.c_str());
  };

  using quizzle::automation::SelfRegistration;
  const char* entryName = options.unregister ? "DllUnregisterServer" : "DllRegisterServer";
  const auto call = quizzle::automation::CallSelfRegistration(options.module, options.unregister);
  const std::string path = call.module.string();
  switch (call.outcome) {
    case SelfRegistration::CannotLoad:
      say(stderr, "The module \"" + options.module + "\" failed to load: " + call.detail + ".");
      return kCannotLoad;
    case SelfRegistration::NoVersionInfo:
      say(stderr, "The module \"" + path +
                      "\" carries no version information, so it does not say that it registers itself; nothing "
                      "was changed.");
      return kNotRegistered;
    case SelfRegistration::NotMarked:
      say(stderr, "The module \"" + path +
                      "\" is not marked as self-registering (its version information lacks \"OLESelfRegister\"); "
                      "nothing was changed.");
      return kNotRegistered;
    case SelfRegistration::NoEntryPoint:
      say(stderr, "The module \"" + path + "\" was loaded, but the entry point " + entryName + " was not found.");
      return kNoEntryPoint;
    case SelfRegistration::EntryPointFailed: {
      const std::string problem = quizzle::automation::RegistryWriteProblem();
      say(stderr, std::string(entryName) + " in \"" + path + "\" failed with error code " +
                      quizzle::automation::ResultCodeText(call.result) + (problem.empty() ? "" : ": " + problem) + ".");
      return kNotRegistered;
    }
    case SelfRegistration::Done:
      break;
  }
  say(stdout, std::string(entryName) + " in \"" + path + "\" succeeded.");
  return kDone;
}
