/*
 * Compares device and inode as stat reports them, so two hard links to one file count as the same.
 */
#include "platform/same_file.h"

#include <sys/stat.h>

namespace kavri {

std::optional<bool> sameExistingFile(const std::string& a, const std::string& b) {
    struct stat sa {};
    struct stat sb {};
    if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return std::nullopt;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace kavri
