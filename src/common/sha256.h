// SHA-256 of a run of bytes (platform/file_digest.h takes a file's).
#pragma once

#include <string>
#include <string_view>

namespace kavri {

// The digest of the bytes, as 64 lower-case hexadecimal digits.
std::string sha256Hex(std::string_view bytes);

}  // namespace kavri
