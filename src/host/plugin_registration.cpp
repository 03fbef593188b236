/*
 * Gets the plug-ins a user asked for into the class registry. A module file is registered directly
 * through its own entry point, and its class identifier is derived from the file name. The default
 * plug-in is looked up first, and the bundled module is registered only when that lookup finds no
 * usable file. Problems come back as text for the caller to show, and an empty string means there
 * was none.
 */
#include "host/plugin_registration.h"

#include "automation/class_loader.h"
#include "automation/self_registration_call.h"
#include "automation/class_registry.h"
#include "automation/com_runtime.h"
#include "host/failure_text.h"

namespace quizzle::chathost {

std::string RegisterModuleFile(const std::filesystem::path& module) {
  using automation::SelfRegistration;
  const auto call = automation::CallSelfRegistration(module, /*unregister*/ false);
  switch (call.outcome) {
    case SelfRegistration::Done:
      return {};
    case SelfRegistration::CannotLoad:
      return "cannot load " + module.string() + ": " + call.detail;
    case SelfRegistration::NoVersionInfo:
    case SelfRegistration::NotMarked:
      return module.string() + " is not marked as self-registering (\"OLESelfRegister\"); it was not registered";
    case SelfRegistration::NoEntryPoint:
      return module.string() + " is not a self-registering module";
    case SelfRegistration::EntryPointFailed:
      break;
  }
  // A known registry write problem is reported in preference to the module's result code, which is
  // described only when there is no such problem.
  const std::string problem = automation::RegistryWriteProblem();
  return "registering " + module.string() + " failed: " +
         (problem.empty() ? DescribeFailure(call.result, EXCEPINFO{}).description : problem);
}

bool NamesModuleFile(const std::string& plugin) {
  return plugin.find('/') != std::string::npos || plugin.ends_with(".so");
}

// The folder and the last extension go: "bots/Trivia.so" gives "Trivia.clsPlugin".
std::string ProgIdOfModule(const std::filesystem::path& module) { return module.stem().string() + ".clsPlugin"; }

std::optional<std::filesystem::path> FindBundledModule(const std::filesystem::path& programFolder) {
  // Order matters: the first candidate that is a regular file wins. The error_code overloads make
  // an inaccessible path count as absent instead of throwing.
  for (const auto& candidate : {programFolder / "Quizzle.so", programFolder / ".." / "lib" / "quizzle" / "Quizzle.so"}) {
    std::error_code error;
    if (std::filesystem::is_regular_file(candidate, error)) return std::filesystem::weakly_canonical(candidate, error);
  }
  return std::nullopt;
}

std::string EnsureDefaultPluginRegistered(const std::string& progId, const std::filesystem::path& programFolder) {
  if (progId != DefaultPlugin) return {};
  CLSID clsid{};
  std::filesystem::path registeredModule;
  // Both lookups must succeed and the module file must still exist; a registration that fails any
  // of these falls through to the bundled module.
  if (SUCCEEDED(automation::FindClassByProgId(progId, &clsid)) &&
      SUCCEEDED(automation::FindModuleForClass(clsid, &registeredModule))) {
    std::error_code error;
    if (std::filesystem::is_regular_file(registeredModule, error)) return {};
  }
  const auto bundled = FindBundledModule(programFolder);
  if (!bundled)
    return std::string(DefaultPlugin) + " is not registered and no Quizzle.so lies beside chathost or in ../lib/quizzle/";
  return RegisterModuleFile(*bundled);
}

std::filesystem::path ProgramFolder() {
  std::error_code error;
  return std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
}

}  // namespace quizzle::chathost
