/*
 * Compares what fstat and stat report; if either call fails, as for a missing path, the answer is
 * false.
 */
#include "platform/file_identity.h"

#include <sys/stat.h>

namespace kavri {

bool descriptorNamedBy(int fd, const std::string& path) {
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

}  // namespace kavri
