/*
 * Makes the temporary file that a squeeze writes into and clears away those left behind, telling
 * live from stale by the in-use lock. The constructor tries an unnamed file first and falls back
 * to one created under its name; both end with fd_ locked shared and path_ set.
 * removeStaleTemporaries asks for the same lock exclusively, which fails while a squeeze holds its
 * shared one. The destructor unlinks path_ unless renamed() was called, then closes fd_.
 */
#include "rbxmnt/squeeze_temporary.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <regex>

#include "platform/file_locks.h"
#include "rbxmnt/errors.h"

namespace kavri::rbxmnt {

namespace fs = std::filesystem;

namespace {

constexpr mode_t kMode = 0600;  // until it takes the permissions of the file it replaces
constexpr int kMaxTries = 1000;

// A bare "data.rbx" has an empty parent, which open and the directory iterator would refuse, so it
// becomes ".".
std::string directoryOf(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

// Process 4711 with n = 2 gives RBXMNT-4711-2.TMP; the pattern in removeStaleTemporaries must keep
// matching this form.
std::string nameFor(const std::string& directory, int n) {
    return (fs::path(directory) /
            ("RBXMNT-" + std::to_string(::getpid()) + "-" + std::to_string(n) + ".TMP"))
        .string();
}

// Compares device and inode; lstat keeps a symbolic link put at path from passing for its target,
// and a name that is gone gives false.
bool sameFile(int fd, const std::string& path) {
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

}  // namespace

SqueezeTemporary::SqueezeTemporary(const std::string& beside) {
    const std::string directory = directoryOf(beside);
    if (!linkUnnamed(directory)) createNamed(directory);
}

// An unnamed file, locked, then given its name: it is never seen unlocked.
bool SqueezeTemporary::linkUnnamed(const std::string& directory) {
    fd_ = ::open(directory.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, kMode);
    if (fd_ < 0) return false;
    if (tryFileLock(fd_, LockRange::inUse, LockKind::shared) == 0) {
        const std::string self = "/proc/self/fd/" + std::to_string(fd_);
        for (int n = 1; n <= kMaxTries; ++n) {
            const std::string name = nameFor(directory, n);
            // linkat never replaces an existing name, so a taken one fails with EEXIST and the
            // next n is tried; another error would recur for each n and ends the loop.
            if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
                path_ = name;
                return true;
            }
            if (errno != EEXIST) break;
        }
    }
    ::close(fd_);
    fd_ = -1;
    return false;
}

// A named file, locked once made; a cleaner that took it first may have
// removed it, and then the next name is tried.
void SqueezeTemporary::createNamed(const std::string& directory) {
    for (int n = 1; n <= kMaxTries; ++n) {
        const std::string name = nameFor(directory, n);
        fd_ = ::open(name.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, kMode);
        if (fd_ < 0) {
            if (errno == EEXIST) continue;
            throw CommandError(name + ": cannot be created (" + std::strerror(errno) + ")");
        }
        // The name is compared after locking, since a cleaner can unlink the file between open and
        // lock; the lock would then be on a file without a name.
        if (tryFileLock(fd_, LockRange::inUse, LockKind::shared) == 0 && sameFile(fd_, name)) {
            path_ = name;
            return;
        }
        ::close(fd_);
        fd_ = -1;
    }
    throw CommandError(directory + ": no name for a temporary file is free");
}

SqueezeTemporary::~SqueezeTemporary() {
    if (!renamed_ && !path_.empty()) ::unlink(path_.c_str());
    if (fd_ >= 0) ::close(fd_);
}

std::vector<std::string> removeStaleTemporaries(const std::string& beside) {
    static const std::regex temporary("RBXMNT-[0-9]+-[0-9]+\\.TMP");
    std::vector<std::string> removed;
    std::error_code error;
    // With the error code, a directory that cannot be opened gives an empty list instead of an
    // exception.
    for (const auto& entry : fs::directory_iterator(directoryOf(beside), error)) {
        const std::string leaf = entry.path().filename().string();
        if (!std::regex_match(leaf, temporary)) continue;
        const std::string name = entry.path().string();
        const int fd = ::open(name.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) continue;
        // Held exclusively, it cannot be taken by a squeeze that is making it.
        if (tryFileLock(fd, LockRange::inUse, LockKind::exclusive) == 0 && sameFile(fd, name) &&
            ::unlink(name.c_str()) == 0) {
            removed.push_back(name);
        }
        ::close(fd);
    }
    return removed;
}

}  // namespace kavri::rbxmnt
