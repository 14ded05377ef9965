/*
 * Wraps the non-throwing create_directories, so that a failure comes back as a value.
 */
#include "platform/make_directories.h"

namespace kavri {

std::error_code makeDirectories(const std::filesystem::path& dir) {
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    return error;
}

}  // namespace kavri
