#include "rbxmnt/locked_file.h"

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

int LockedFile::lock(Use use, bool wait) const {
    const std::string writing = "rbxmnt: " + path_ + ": waiting while another program writes to it";
    if (use == Use::read) {
        const int inUse = waitFileLock(file_.fd(), LockRange::inUse, LockKind::shared,
                                       "rbxmnt: " + path_ +
                                           ": waiting while another program "
                                           "replaces it");
        return inUse != 0 ? inUse
                          : waitFileLock(file_.fd(), LockRange::writes, LockKind::shared, writing);
    }
    const int inUse =
        wait ? waitFileLock(file_.fd(), LockRange::inUse, LockKind::exclusive,
                            "rbxmnt: " + path_ + ": waiting until no other program has it open")
             : tryFileLock(file_.fd(), LockRange::inUse, LockKind::exclusive);
    return inUse != 0 ? inUse
                      : waitFileLock(file_.fd(), LockRange::writes, LockKind::exclusive, writing);
}

LockedFile::LockedFile(const std::string& path, Use use, bool wait, std::ostream& err)
    : path_(path) {
    for (;;) {
        int error = 0;
        file_ = FileDescriptor::open(
            path_,
            use == Use::read ? FileDescriptor::Access::read : FileDescriptor::Access::readWrite,
            error);
        if (!file_.isOpen()) {
            if (error == ENOENT) throw CommandError(path_ + ": no such file");
            throw CommandError(path_ + ": cannot be opened (" + std::strerror(error) + ")");
        }
        if (!file_.regularFileSize()) {
            file_.close();
            throw CommandError(path_ + ": not a regular file");
        }
        const int status = lock(use, wait);
        if (status == 0 && descriptorNamedBy(file_.fd(), path_)) return;
        if (status != 0 && noLocks(status) && use == Use::read) {
            err << "rbxmnt: " << path_ << ": the file system has no locks ("
                << std::strerror(status) << "); read without them\n";
            return;
        }
        file_.close();
        if (status == EAGAIN) throw FileInUse(path_ + ": another program has the file open");
        if (status != 0) {
            throw CommandError(path_ + ": cannot be locked (" + std::strerror(status) + ")");
        }
        // Replaced while the locks were awaited: the new file is the one.
    }
}

FileImage LockedFile::image() const {
    std::string error;
    std::optional<FileImage> image = FileImage::read(file_, error);
    if (!image) throw CommandError(path_ + ": " + error);
    return std::move(*image);
}

FileImage LockedFile::pagedImage() const {
    std::string error;
    std::optional<FileImage> image = FileImage::paged(file_, error);
    if (!image) throw CommandError(path_ + ": " + error);
    return std::move(*image);
}

}  // namespace kavri::rbxmnt
