// Applies an update to an arbitrary settings file and checks what an update promises: the new
// values read back exactly, every other readable value is kept, and so is every comment line.
//
// Input: section, key and value (split at the first two U+0000 bytes), then the file's text.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "fuzz_temp_folder.h"
#include "platform/ini_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using quizzle::platform::IniDocument;
  static const std::filesystem::path file = [] { return quizzle::fuzzing::NewTempFolder() / "settings.ini"; }();
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string_view parts[3];
  for (std::string_view& part : parts) {
    const std::size_t end = input.find('\0');
    if (end == std::string_view::npos) return 0;
    part = input.substr(0, end);
    input.remove_prefix(end + 1);
  }
  const std::string section(parts[0]), key(parts[1]), value(parts[2]);
  std::ofstream(file, std::ios::binary | std::ios::trunc) << input;
  IniDocument expected = IniDocument::Parse(input);
  if (key.empty()) return 0;  // an empty name is never kept
  quizzle::platform::UpdateIniFile(file, [&](IniDocument& document) { document.Set(section, key, value); });
  expected.Set(section, key, value);
  if (quizzle::platform::ReadIniFile(file).Sections() != expected.Sections()) std::abort();
  const std::string written = quizzle::platform::ReadIniText(file);
  for (std::size_t at = 0; at < input.size();) {
    const std::size_t end = std::min(input.find('\n', at), input.size());
    std::string_view line = input.substr(at, end - at);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.starts_with('#') && written.find(line) == std::string::npos) std::abort();
    at = end + 1;
  }
  return 0;
}
