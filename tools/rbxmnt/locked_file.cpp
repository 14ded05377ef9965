/*
 * Opens a file, locks it and then checks that the path still names the locked descriptor, starting
 * over if it does not. Reading goes through that same descriptor, so the contents come from the
 * file that was locked. Failures are thrown as CommandError or its subclass FileInUse.
 */
#include "rbxmnt/locked_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ostream>

#include "platform/file_identity.h"
#include "platform/file_locks.h"

namespace kavri::rbxmnt {

namespace {

// The file system or its server has no locks.
bool noLocks(int error) {
    return error == ENOLCK || error == EINVAL || error == EOPNOTSUPP;
}

}  // namespace

// Returns 0 or an error number. The in-use lock is taken before the write lock in both modes; if
// the second fails, the first stays until the caller closes the descriptor.
int LockedFile::lock(Use use, bool wait) const {
    const std::string writing = "rbxmnt: " + path_ + ": waiting while another program writes to it";
    if (use == Use::read) {
        const int inUse = waitFileLock(fd_, LockRange::inUse, LockKind::shared,
                                       "rbxmnt: " + path_ +
                                           ": waiting while another program "
                                           "replaces it");
        return inUse != 0 ? inUse : waitFileLock(fd_, LockRange::writes, LockKind::shared, writing);
    }
    const int inUse =
        wait ? waitFileLock(fd_, LockRange::inUse, LockKind::exclusive,
                            "rbxmnt: " + path_ + ": waiting until no other program has it open")
             : tryFileLock(fd_, LockRange::inUse, LockKind::exclusive);
    // wait governs the in-use lock only; a writer is waited for in either case.
    return inUse != 0 ? inUse : waitFileLock(fd_, LockRange::writes, LockKind::exclusive, writing);
}

LockedFile::LockedFile(const std::string& path, Use use, bool wait, std::ostream& err)
    : path_(path) {
    for (;;) {
        fd_ = ::open(path_.c_str(), (use == Use::read ? O_RDONLY : O_RDWR) | O_CLOEXEC);
        if (fd_ < 0) {
            if (errno == ENOENT) throw CommandError(path_ + ": no such file");
            throw CommandError(path_ + ": cannot be opened (" + std::strerror(errno) + ")");
        }
        struct stat opened {};
        if (::fstat(fd_, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            ::close(fd_);
            // The destructor does not run when a constructor throws, so each failing path closes
            // the descriptor itself.
            fd_ = -1;
            throw CommandError(path_ + ": not a regular file");
        }
        const int status = lock(use, wait);
        // A lock on a file that has since been replaced protects nothing under this path, so
        // holding the locks is not enough.
        if (status == 0 && descriptorNamedBy(fd_, path_)) return;
        // Only a reader may go on without locks; for a replacement the same error ends in the
        // CommandError below.
        if (status != 0 && noLocks(status) && use == Use::read) {
            err << "rbxmnt: " << path_ << ": the file system has no locks ("
                << std::strerror(status) << "); read without them\n";
            return;
        }
        ::close(fd_);
        fd_ = -1;
        // Has its own exception type so that callers can tell a busy file from other failures.
        if (status == EAGAIN) throw FileInUse(path_ + ": another program has the file open");
        if (status != 0) {
            throw CommandError(path_ + ": cannot be locked (" + std::strerror(status) + ")");
        }
        // Replaced while the locks were awaited: the new file is the one.
    }
}

LockedFile::~LockedFile() {
    if (fd_ >= 0) ::close(fd_);
}

FileImage LockedFile::image() const {
    std::string error;
    std::optional<FileImage> image = FileImage::read(fd_, error);
    if (!image) throw CommandError(path_ + ": " + error);
    return std::move(*image);
}

FileImage LockedFile::pagedImage() const {
    std::string error;
    std::optional<FileImage> image = FileImage::paged(fd_, error);
    if (!image) throw CommandError(path_ + ": " + error);
    return std::move(*image);
}

}  // namespace kavri::rbxmnt
