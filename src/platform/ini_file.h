#pragma once
// A human-readable INI document ("[section]" lines, "key = value" lines, '#' or ';' comments),
// read leniently and replaced atomically under a lock. Shared by the settings store and the
// component registry.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace quizzle::platform {

class IniDocument {
 public:
  // Lines that cannot be read are dropped; everything readable is kept.
  static IniDocument Parse(std::string_view utf8Text);
  std::string Serialise() const;

  std::optional<std::string> Get(const std::string& section, const std::string& key) const;
  void Set(const std::string& section, const std::string& key, const std::string& value);
  void Erase(const std::string& section, const std::string& key);
  // Removes the section and every section whose name starts with `prefix` followed by '\'.
  void EraseSectionTree(const std::string& section);
  const std::map<std::string, std::map<std::string, std::string>>& Sections() const { return sections_; }

 private:
  std::map<std::string, std::map<std::string, std::string>> sections_;
};

// A missing or unreadable file reads as an empty document.
IniDocument ReadIniFile(const std::filesystem::path& file);

// Locks `file` against other writers, reads it, lets `change` edit it, then writes it to a
// temporary file beside it, flushes that to disk and renames it over `file`. Creates missing
// parent folders. Throws quizzle::Failure when the file cannot be written.
void UpdateIniFile(const std::filesystem::path& file, const std::function<void(IniDocument&)>& change);

}  // namespace quizzle::platform
