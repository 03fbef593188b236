#pragma once
// Making sure the plug-ins a host is asked for can be created: a module file is registered the
// way regsvr does it, and the module a host ships with is registered on its first start. What
// that module is (its class, its file name, where it lies) is the host's to say.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quizzle::hosting {

// The plug-in module a host ships with.
struct BundledModule {
  std::string progId;    // the class it serves, e.g. "Name.clsPlugin"
  std::string fileName;  // e.g. "Name.so"
  // Folders to look in, relative to the host program's folder or absolute, in order.
  std::vector<std::filesystem::path> folders;
};

// Loads `module` and, when it is marked as self-registering, calls its DllRegisterServer. Empty
// on success, else what went wrong.
std::string RegisterModuleFile(const std::filesystem::path& module);

// A plug-in given as a module file: a path, or a name ending in ".so". Such a module's class is
// taken to be "<file name without extension>.clsPlugin", the name plug-ins of this kind carry.
bool NamesModuleFile(const std::string& plugin);
std::string ProgIdOfModule(const std::filesystem::path& module);

// Where `bundle`'s file lies, looking in its folders from `programFolder`; nothing when in none.
std::optional<std::filesystem::path> FindBundledModule(const BundledModule& bundle,
                                                       const std::filesystem::path& programFolder);

// Registers the bundled module when `progId` is its class and is not registered at that file
// (never registered, registered at a module file that is gone, or at another file). A class
// registered elsewhere is left alone only when the host has no module of its own. Empty on
// success or when nothing needed doing, else what went wrong.
std::string EnsureBundledModuleRegistered(const std::string& progId, const BundledModule& bundle,
                                          const std::filesystem::path& programFolder);

// The module file `progId` is registered at; nothing when it is not registered.
std::optional<std::filesystem::path> RegisteredModule(const std::string& progId);
// "Name.clsPlugin is FILE": which file plays the bundled class, when it is among `requested` and
// registered, so that a module from another install or a build tree is never a surprise.
std::optional<std::string> BundledModuleNotice(const std::vector<std::string>& requested, const BundledModule& bundle);

// The plug-ins to create, in order: module files are registered on the way (and stand for their
// class), the bundled class is registered when needed. Problems are added to `problems`.
std::vector<std::string> PreparePlugins(const std::vector<std::string>& requested, const BundledModule& bundle,
                                        const std::filesystem::path& programFolder, std::vector<std::string>& problems);

// The folder of the running program.
std::filesystem::path ProgramFolder();

}  // namespace quizzle::hosting
