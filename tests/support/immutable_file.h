// A file made unwritable for this process and writable again, for tests of
// what a program does with a file it cannot write: read-only permissions,
// and for root, who writes through them, the file system's immutable flag.
#pragma once

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>

namespace kavri::test {

// Root's immutable flag on or off; false when it cannot be changed.
inline bool setImmutable(const std::filesystem::path& file, bool immutable) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return done;
}

// False when the flag cannot be set (a file system without it).
inline bool setWritable(const std::filesystem::path& file, bool writable) {
    namespace fs = std::filesystem;
    const bool root = ::geteuid() == 0;
    // An immutable file's permissions cannot be changed.
    if (writable && root && !setImmutable(file, false)) return false;
    fs::permissions(
        file, writable ? fs::perms::owner_read | fs::perms::owner_write : fs::perms::owner_read);
    return writable || !root || setImmutable(file, true);
}

}  // namespace kavri::test
