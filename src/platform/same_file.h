// Whether two paths name one existing file (the same device and inode,
// links followed); nullopt when either names no file that can be looked at.
#pragma once

#include <optional>
#include <string>

namespace kavri {

std::optional<bool> sameExistingFile(const std::string& a, const std::string& b);

}  // namespace kavri
