// Making a directory and the directories above it that do not exist yet.
#pragma once

#include <filesystem>
#include <system_error>

namespace kavri {

// Makes dir and its missing parents; an existing directory is fine. The
// system's error when one could not be made (or dir names a file).
std::error_code makeDirectories(const std::filesystem::path& dir);

}  // namespace kavri
