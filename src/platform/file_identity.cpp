/*
 * Reduces fstat on a descriptor and stat on a path to the same device and inode pair, so the two
 * compare without reading any data.
 */
#include "platform/file_identity.h"

#include <sys/stat.h>

namespace kavri {

namespace {

FileIdentity identityIn(const struct stat& info) {
    return {static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino)};
}

}  // namespace

bool descriptorNamedBy(int fd, const std::string& path) {
    const std::optional<FileIdentity> held = identityOf(fd);
    const std::optional<NamedFile> named = fileNamedBy(path);
    // A failed lookup on either side also gives false, so false alone does not prove the file was
    // replaced.
    return held && named && *held == named->identity;
}

std::optional<FileIdentity> identityOf(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return std::nullopt;
    return identityIn(info);
}

std::optional<NamedFile> fileNamedBy(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return NamedFile{identityIn(info), static_cast<int64_t>(info.st_size)};
}

}  // namespace kavri
