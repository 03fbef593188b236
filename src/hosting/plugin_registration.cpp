/*
 * Turns the plug-ins a host was asked for into class names it can create, registering modules on
 * the way. PreparePlugins leads: an entry that looks like a file goes to RegisterModuleFile,
 * another to EnsureBundledModuleRegistered, which weighs what the registry says against what lies
 * in the bundle's folders. Nothing is remembered between calls, so each answer reflects the
 * registry and the disk at that moment. Problems travel as text, and an empty string means there
 * was none.
 */
#include "hosting/plugin_registration.h"

#include <algorithm>

#include "automation/class_loader.h"
#include "automation/class_registry.h"
#include "automation/com_runtime.h"
#include "automation/self_registration_call.h"
#include "hosting/failure_text.h"

namespace quizzle::hosting {

std::string RegisterModuleFile(const std::filesystem::path& module) {
  using automation::SelfRegistration;
  const auto call = automation::CallSelfRegistration(module, /*unregister*/ false);
  switch (call.outcome) {
    case SelfRegistration::Done: return {};
    case SelfRegistration::CannotLoad: return "cannot load " + module.string() + ": " + call.detail;
    case SelfRegistration::NoVersionInfo:
    case SelfRegistration::NotMarked:
      return module.string() + " is not marked as self-registering (\"OLESelfRegister\"); it was not registered";
    case SelfRegistration::NoEntryPoint: return module.string() + " is not a self-registering module";
    case SelfRegistration::EntryPointFailed: break;
  }
  // A registry that cannot be written explains the failure better than the module's own result
  // code, so the code is described only when no such problem is found.
  const std::string problem = automation::RegistryWriteProblem();
  return "registering " + module.string() +
         " failed: " + (problem.empty() ? DescribeFailure(call.result, EXCEPINFO{}).description : problem);
}

bool NamesModuleFile(const std::string& plugin) {
  // Judges the text alone; the file need not exist. "./Name" and "Name.so" count as files,
  // "Name.clsPlugin" as a class.
  return plugin.find('/') != std::string::npos || plugin.ends_with(".so");
}

std::string ProgIdOfModule(const std::filesystem::path& module) { return module.stem().string() + ".clsPlugin"; }

std::optional<std::filesystem::path> FindBundledModule(const BundledModule& bundle,
                                                       const std::filesystem::path& programFolder) {
  for (const std::filesystem::path& folder : bundle.folders) {
    // An absolute `folder` replaces `programFolder` here, which is how the bundle can list both
    // kinds.
    const std::filesystem::path candidate = programFolder / folder / bundle.fileName;
    std::error_code error;
    // With `error` passed, a folder that cannot be read counts as a miss instead of throwing, and
    // the search goes on.
    if (std::filesystem::is_regular_file(candidate, error)) return std::filesystem::weakly_canonical(candidate, error);
  }
  return std::nullopt;
}

std::optional<std::filesystem::path> RegisteredModule(const std::string& progId) {
  CLSID clsid{};
  std::filesystem::path module;
  if (FAILED(automation::FindClassByProgId(progId, &clsid)) || FAILED(automation::FindModuleForClass(clsid, &module)))
    return std::nullopt;
  return module;
}

std::optional<std::string> BundledModuleNotice(const std::vector<std::string>& requested, const BundledModule& bundle) {
  if (std::find(requested.begin(), requested.end(), bundle.progId) == requested.end()) return std::nullopt;
  const auto module = RegisteredModule(bundle.progId);
  if (!module) return std::nullopt;
  return bundle.progId + " is " + module->string();
}

std::string EnsureBundledModuleRegistered(const std::string& progId, const BundledModule& bundle,
                                          const std::filesystem::path& programFolder) {
  if (progId != bundle.progId) return {};
  const auto registeredModule = RegisteredModule(progId);
  std::error_code error;
  // A registry entry can outlive its file, so it counts only while the file is there.
  const bool registered = registeredModule && std::filesystem::is_regular_file(*registeredModule, error);
  const auto found = FindBundledModule(bundle, programFolder);
  // The host plays the module it was installed with, also after another file (a build tree's,
  // another install's) registered the class.
  if (found) {
    // Compares the files rather than the spelling of their paths, so a link to the same module
    // causes no new registration. A comparison that fails yields false and registers again.
    if (registered && std::filesystem::equivalent(*registeredModule, *found, error)) return {};
    return RegisterModuleFile(*found);
  }
  if (registered) return {};
  std::string places;
  for (const std::filesystem::path& folder : bundle.folders)
    places += (places.empty() ? "" : ", ") + (programFolder / folder).lexically_normal().string();
  return bundle.progId + " is not registered and " + bundle.fileName + " is in none of: " + places;
}

std::vector<std::string> PreparePlugins(const std::vector<std::string>& requested, const BundledModule& bundle,
                                        const std::filesystem::path& programFolder,
                                        std::vector<std::string>& problems) {
  std::vector<std::string> progIds;
  for (const std::string& plugin : requested) {
    std::string problem;
    if (NamesModuleFile(plugin)) {
      problem = RegisterModuleFile(plugin);
      // The class is listed even when registration failed, so the result keeps one entry per
      // request, in order.
      progIds.push_back(ProgIdOfModule(plugin));
    } else {
      problem = EnsureBundledModuleRegistered(plugin, bundle, programFolder);
      progIds.push_back(plugin);
    }
    if (!problem.empty()) problems.push_back(std::move(problem));
  }
  return progIds;
}

std::filesystem::path ProgramFolder() {
  std::error_code error;
  // Linux keeps a link to the running executable here. If it cannot be read the result is an empty
  // path, and relative bundle folders then start from the current directory.
  return std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
}

}  // namespace quizzle::hosting
