/*
 * Turns errno values into DOS error numbers by fixed tables, with a default for values not listed.
 * Only ENOENT from an open needs a look at the file system, because it does not tell a missing
 * file from a missing directory.
 */
#include "platform/dos_error.h"

#include <sys/stat.h>

#include <cerrno>
#include <string>

namespace kavri::dos {

namespace {

// True when the directory part of path (everything before its last '/')
// names an existing directory; a bare name lives in the current directory.
bool parentDirectoryExists(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return true;
    // For "/x" the text before the slash is empty, so the root is named explicitly.
    const std::string parent(slash == 0 ? std::string_view("/") : path.substr(0, slash));
    struct stat info {};
    return ::stat(parent.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

int32_t errorFromOpen(int err, std::string_view path) {
    switch (err) {
        case ENOENT:
            // With "data/x.db", error 2 means that "data" exists and 3 that it does not.
            return parentDirectoryExists(path) ? kFileNotFound : kPathNotFound;
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
            return kPathNotFound;
        case EMFILE:
        case ENFILE:
            return kTooManyOpenFiles;
        case EACCES:
        case EPERM:
        case EISDIR:
        case EROFS:
        case ETXTBSY:
        case EEXIST:
            return kAccessDenied;
        default:
            return kGeneralFailure;
    }
}

// The direction matters only for values not listed: EIO gives 30 on a read and 29 on a write.
int32_t errorFromTransfer(int err, bool reading) {
    switch (err) {
        case EBADF:
            return kInvalidHandle;
        case EACCES:
        case EPERM:
        case EISDIR:
            return kAccessDenied;
        default:
            return reading ? kReadFault : kWriteFault;
    }
}

}  // namespace kavri::dos
