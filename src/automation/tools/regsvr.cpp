// regsvr [-u] [-s] MODULE: asks a self-registering component module to record its classes in
// (or, with -u, remove them from) the per-user class registry. -s prints nothing.
//
// Exit codes: 0 done; 1 bad command line; 3 the module cannot be loaded; 4 it lacks the entry
// point; 5 not registered: the module is not marked as self-registering, or its entry point
// reported a failure.
#include <cstdio>
#include <string>
#include <string_view>

#include "automation/class_loader.h"
#include "automation/com_runtime.h"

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

  std::string why;
  const auto module = quizzle::automation::LoadComponentModule(options.module, &why);
  if (module == nullptr) {
    say(stderr, "The module \"" + options.module + "\" failed to load: " + why + ".");
    return kCannotLoad;
  }
  const std::string path = module->path().string();
  // The marker is read before any of the module's code runs.
  if (module->versionInfo == nullptr) {
    say(stderr, "The module \"" + path +
                    "\" carries no version information, so it does not say that it registers itself; nothing "
                    "was changed.");
    return kNotRegistered;
  }
  if (!quizzle::automation::IsSelfRegistering(*module->versionInfo)) {
    say(stderr, "The module \"" + path +
                    "\" is not marked as self-registering (its version information lacks \"OLESelfRegister\"); "
                    "nothing was changed.");
    return kNotRegistered;
  }

  const char* entryName = options.unregister ? "DllUnregisterServer" : "DllRegisterServer";
  const auto entry = options.unregister ? module->DllUnregisterServer : module->DllRegisterServer;
  if (entry == nullptr) {
    say(stderr, "The module \"" + path + "\" was loaded, but the entry point " + entryName + " was not found.");
    return kNoEntryPoint;
  }

  CoInitialize(nullptr);
  const HRESULT hr = entry();
  CoUninitialize();
  if (FAILED(hr)) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(hr));
    say(stderr, std::string(entryName) + " in \"" + path + "\" failed with error code " + code + ".");
    return kNotRegistered;
  }
  say(stdout, std::string(entryName) + " in \"" + path + "\" succeeded.");
  return kDone;
}
