#pragma once
// Writing a file whole, so that neither a crash nor a failed write leaves half of it: the bytes
// go to a new file beside it, flushed to disk, which then takes the name in one step. POSIX only.
#include <filesystem>
#include <string_view>

namespace quizzle::platform {

enum class ExistingFile {
  Replace,  // the new file is renamed over any file of that name
  Keep,     // a file of that name already there fails the write and stays as it was
};

// Throws quizzle::Failure naming `file` and the reason; the new file is then removed and the old
// one, if any, is as it was. `mode` gives the new file's permissions.
void WriteWholeFile(const std::filesystem::path& file, std::string_view bytes, ExistingFile existing,
                    unsigned mode = 0644);

}  // namespace quizzle::platform
