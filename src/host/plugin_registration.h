#pragma once
// Making sure the plug-ins named on the command line can be created: a module file is registered
// the way regsvr does it, and the Quizzle module that ships with chathost is registered on the
// first start.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quizzle::chathost {

inline constexpr char DefaultPlugin[] = "Quizzle.clsPlugin";

// Loads `module` and, when it is marked as self-registering, calls its DllRegisterServer. Empty on success, else what went wrong.
std::string RegisterModuleFile(const std::filesystem::path& module);

// A plug-in given as a module file: a path, or a name ending in ".so". Such a module's class is
// taken to be "<file name without extension>.clsPlugin", the name plug-ins of this kind carry.
bool NamesModuleFile(const std::string& plugin);
std::string ProgIdOfModule(const std::filesystem::path& module);

// Where the Quizzle module lies beside a chathost in `programFolder`: the same folder (a build
// tree) or ../lib/quizzle/ (an installed prefix). Nothing when it is in neither.
std::optional<std::filesystem::path> FindBundledModule(const std::filesystem::path& programFolder);

// Registers the bundled module when `progId` is the default plug-in and cannot be created yet
// (never registered, or registered at a module file that is gone). Empty on success or when
// nothing needed doing, else what went wrong.
std::string EnsureDefaultPluginRegistered(const std::string& progId, const std::filesystem::path& programFolder);

// The folder of the running program.
std::filesystem::path ProgramFolder();

}  // namespace quizzle::chathost
