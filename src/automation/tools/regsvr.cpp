// regsvr [-u] [-s] MODULE: asks a self-registering component module to record its classes in
// (or, with -u, remove them from) the per-user class registry. -s prints nothing.
//
// Exit codes: 0 done; 1 bad command line; 3 the module cannot be loaded; 4 it lacks the entry
// point; 5 not registered: the module is not marked as self-registering, or its entry point
// reported a failure.
#include <getopt.h>

#include <cstdio>
#include <string>

#include "automation/class_registry.h"
#include "automation/result_text.h"
#include "automation/self_registration_call.h"
#include "quizzle_version.h"

namespace {

// These values are the process's exit status, which scripts may test, so they must stay in step
// with the usage text below.
enum ExitCode { kDone = 0, kBadCommandLine = 1, kCannotLoad = 3, kNoEntryPoint = 4, kNotRegistered = 5 };

constexpr char Usage[] = "Usage: regsvr [-u] [-s] MODULE\n"
                         "Records the classes of a self-registering component module in the per-user class registry.\n"
                         "\n"
                         "  -u, --unregister  remove the module's classes instead\n"
                         "  -s, --silent      print nothing\n"
                         "  -h, --help        show this help and exit\n"
                         "  -V, --version     show the version and exit\n"
                         "\n"
                         "Exit codes: 0 done; 1 bad command line; 3 the module cannot be loaded; 4 it lacks the entry\n"
                         "point; 5 not registered. See regsvr(1).\n";

// What the command line asked for. `module` stays empty when help or the version is requested,
// because ReadOptions returns before looking at it.
struct Options {
  bool unregister = false;
  bool silent = false;
  bool help = false;
  bool version = false;
  std::string module;
};

// Fills `options` and returns false for a command line that cannot be used. The long options map
// to the same letters as the short ones, so one switch serves both.
bool ReadOptions(int argc, char** argv, Options& options) {
  static const ::option longOptions[] = {{"unregister", no_argument, nullptr, 'u'},
                                         {"silent", no_argument, nullptr, 's'},
                                         {"help", no_argument, nullptr, 'h'},
                                         {"version", no_argument, nullptr, 'V'},
                                         {nullptr, 0, nullptr, 0}};
  for (int code; (code = getopt_long(argc, argv, "ushV", longOptions, nullptr)) != -1;) {
    switch (code) {
      case 'u': options.unregister = true; break;
      case 's': options.silent = true; break;
      case 'h': options.help = true; break;
      case 'V': options.version = true; break;
      default: return false;  // getopt_long has said what is wrong
    }
  }
  // Tested before the module is counted, so "regsvr --help" is valid without a MODULE.
  if (options.help || options.version) return true;
  // After the loop `optind` is the index of the first argument that is no option. Exactly one must
  // remain, and it must not be empty.
  if (argc - optind != 1 || argv[optind][0] == '\0') return false;
  options.module = argv[optind];
  return true;
}

}  // namespace

// Reads the options, makes one registration call and turns its outcome into a sentence and an exit
// code. Failures go to stderr and success to stdout.
int main(int argc, char** argv) {
  Options options;
  if (!ReadOptions(argc, argv, options)) {
    // Printed even with -s, which silences only the sentences about the module.
    std::fprintf(stderr, "usage: regsvr [-u] [-s] MODULE (see --help)\n");
    return kBadCommandLine;
  }
  if (options.help || options.version) {
    // Help wins when both options are given.
    std::fputs(options.help ? Usage : "regsvr (Quizzle) " QUIZZLE_VERSION "\n", stdout);
    return kDone;
  }
  // Every message about the module goes through here, so -s needs testing in one place only. The
  // exit code is the same either way.
  auto say = [&](std::FILE* stream, const std::string& sentence) {
    if (!options.silent) std::fprintf(stream, "%s\n", sentence.c_str());
  };

  using quizzle::automation::SelfRegistration;
  // Used only in messages; it must name the same function that CallSelfRegistration picks from the
  // same flag.
  const char* entryName = options.unregister ? "DllUnregisterServer" : "DllRegisterServer";
  const auto call = quizzle::automation::CallSelfRegistration(options.module, options.unregister);
  const std::string path = call.module.string();
  switch (call.outcome) {
    case SelfRegistration::CannotLoad:
      // Quotes the module as the user typed it, since a module that failed to load has no
      // canonical path. The later messages use `path`, the file that was really loaded.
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
      // Fetched after the entry point has run, to add a reason to the bare code when there is one.
      // With no such text the sentence ends after the code, as in "failed with error code
      // 0x80004005."
      const std::string problem = quizzle::automation::RegistryWriteProblem();
      say(stderr, std::string(entryName) + " in \"" + path + "\" failed with error code " +
                      quizzle::automation::ResultCodeText(call.result) + (problem.empty() ? "" : ": " + problem) + ".");
      return kNotRegistered;
    }
    // The one outcome that leaves the switch, and so the only way to the success message and exit
    // code 0 below.
    case SelfRegistration::Done: break;
  }
  say(stdout, std::string(entryName) + " in \"" + path + "\" succeeded.");
  return kDone;
}
