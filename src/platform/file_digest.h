// The SHA-256 digest of a file's bytes, for naming exactly which table file a
// run read.
#pragma once

#include <optional>
#include <string>

namespace kavri {

// The digest of the file's contents as 64 lower-case hexadecimal digits;
// nothing when it cannot be read.
std::optional<std::string> fileSha256Hex(const std::string& path);

}  // namespace kavri
