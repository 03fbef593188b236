#include "host/plugin_registration.h"

#include "automation/class_loader.h"
#include "automation/class_registry.h"
#include "automation/com_runtime.h"
#include "host/failure_text.h"

namespace quizzle::chathost {

std::string RegisterModuleFile(const std::filesystem::path& module) {
  std::string error;
  const auto loaded = automation::LoadComponentModule(module, &error);
  if (!loaded) return "cannot load " + module.string() + ": " + error;
  if (loaded->versionInfo == nullptr || !automation::IsSelfRegistering(*loaded->versionInfo))
    return module.string() + " is not marked as self-registering (\"OLESelfRegister\"); it was not registered";
  if (loaded->DllRegisterServer == nullptr) return module.string() + " is not a self-registering module";
  const HRESULT hr = loaded->DllRegisterServer();
  if (FAILED(hr)) return "registering " + module.string() + " failed: " + DescribeFailure(hr, EXCEPINFO{}).description;
  return {};
}

bool NamesModuleFile(const std::string& plugin) {
  return plugin.find('/') != std::string::npos || plugin.ends_with(".so");
}

std::string ProgIdOfModule(const std::filesystem::path& module) { return module.stem().string() + ".clsPlugin"; }

std::optional<std::filesystem::path> FindBundledModule(const std::filesystem::path& programFolder) {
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
