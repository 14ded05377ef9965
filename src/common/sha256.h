// SHA-256 of a file's bytes, for naming exactly which table file a run read.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kavri {

// The digest of the bytes, as 64 lower-case hexadecimal digits.
std::string sha256Hex(std::string_view bytes);

// The digest of the file's contents; nothing when it cannot be read.
std::optional<std::string> fileSha256Hex(const std::string& path);

}  // namespace kavri
