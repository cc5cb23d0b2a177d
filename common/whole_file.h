#pragma once
// Writing a file in one piece, for tools and format writers.
#include <filesystem>
#include <string>
#include <string_view>

namespace hxd {

// Writes `bytes` to `path`, creating missing parent directories. The bytes go to "<path>.tmp"
// first and replace `path` only once they are all on disk, so a reader never sees half a file.
// False with the reason in `why` (when given).
bool writeWholeFile(const std::filesystem::path& path, std::string_view bytes, std::string* why = nullptr);

}  // namespace hxd
