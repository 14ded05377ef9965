#include "platform/file_descriptor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace kavri {

FileDescriptor::~FileDescriptor() {
    close();
}

FileDescriptor::FileDescriptor(FileDescriptor&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)) {}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
        close();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

FileDescriptor FileDescriptor::open(const std::string& path, Access access, int& error,
                                    bool noFollow) {
    const int flags =
        (access == Access::read ? O_RDONLY : O_RDWR) | O_CLOEXEC | (noFollow ? O_NOFOLLOW : 0);
    const int fd = ::open(path.c_str(), flags);
    error = fd < 0 ? errno : 0;
    return FileDescriptor(fd);
}

FileDescriptor FileDescriptor::createNew(const std::string& path, unsigned mode, int& error) {
    const int fd =
        ::open(path.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, static_cast<mode_t>(mode));
    error = fd < 0 ? errno : 0;
    return FileDescriptor(fd);
}

FileDescriptor FileDescriptor::unnamedIn(const std::string& folder, unsigned mode, int& error) {
    const int fd =
        ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, static_cast<mode_t>(mode));
    error = fd < 0 ? errno : 0;
    return FileDescriptor(fd);
}

void FileDescriptor::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

std::optional<int64_t> FileDescriptor::regularFileSize() const {
    struct stat status {};
    if (fd_ < 0 || ::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    return status.st_size < 0 ? 0 : static_cast<int64_t>(status.st_size);
}

bool FileDescriptor::isEntry(const std::string& path) const {
    struct stat held {};
    struct stat named {};
    return fd_ >= 0 && ::fstat(fd_, &held) == 0 && ::lstat(path.c_str(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

int FileDescriptor::linkAs(const std::string& path) const {
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
    return errno;
}

int64_t FileDescriptor::readAt(void* data, std::size_t n, int64_t offset) const {
    for (;;) {
        const ssize_t got = ::pread(fd_, data, n, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR) continue;
        return got < 0 ? -1 : static_cast<int64_t>(got);
    }
}

bool removeFileName(const std::string& path) {
    return ::unlink(path.c_str()) == 0;
}

int64_t processNumber() {
    return static_cast<int64_t>(::getpid());
}

}  // namespace kavri
