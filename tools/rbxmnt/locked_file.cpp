/*
 * Opens a database file, locks it, and undoes a store left unfinished before a caller can read the
 * contents. The order is fixed: the locks come first, then the check that the path still names the
 * locked file, then the look at the journal, since each step relies on the one before. A failure
 * closes the descriptor and throws, except where a reader may go on with a warning. The descriptor
 * stays open as long as the object, and the image methods read through it.
 */
#include "rbxmnt/locked_file.h"

#include <cerrno>
#include <cstring>
#include <ostream>

#include "platform/file_identity.h"
#include "platform/file_locks.h"
#include "platform/rollback_journal.h"

namespace kavri::rbxmnt {

namespace {

// The file system or its server has no locks.
bool noLocks(int error) {
    return error == ENOLCK || error == EINVAL || error == EOPNOTSUPP;
}

}  // namespace

// Returns 0 or the error of the first lock that failed. The in-use lock is taken before the write
// lock in both uses. Without wait only the in-use lock is merely tried; the write lock is waited
// for even then.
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

LockedFile::LockedFile(const std::string& path, Use use, bool wait, std::ostream& err,
                       Unfinished unfinished)
    : path_(path) {
    // Goes round again only when the locks were obtained but the path by then named another file.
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
        // The name is compared after locking because a file put in its place during the wait would
        // leave this descriptor on the old one.
        if (status == 0 && descriptorNamedBy(file_.fd(), path_)) {
            undoLeftStore(use, unfinished, err);
            return;
        }
        // A reader goes on here without looking for a journal, so leftJournal() stays at none; a
        // replacing caller gets the error below.
        if (status != 0 && noLocks(status) && use == Use::read) {
            err << "rbxmnt: " << path_ << ": the file system has no locks ("
                << std::strerror(status) << "); read without them\n";
            return;
        }
        file_.close();
        // Tested ahead of the general failure so that callers can tell a busy file from one that
        // cannot be locked.
        if (status == EAGAIN) throw FileInUse(path_ + ": another program has the file open");
        if (status != 0) {
            throw CommandError(path_ + ": cannot be locked (" + std::strerror(status) + ")");
        }
        // Replaced while the locks were awaited: the new file is the one.
    }
}

void LockedFile::undone(std::ostream& err) {
    leftJournal_ = {LeftJournal::Found::undone, {}};
    err << "RBX: " << path_ << ": the unfinished store of a program that stopped was undone\n";
}

// A reader's descriptor cannot write: the file is opened again for
// writing and rolled back under that descriptor's exclusive write lock, the
// reader's shared one given up meanwhile and taken again after. 0 or the
// errno that kept the store from being undone.
int LockedFile::undoWithWriteAccess(std::ostream& err) {
    // The exclusive lock asked for through the second descriptor would otherwise wait for this
    // object's own shared one.
    releaseFileLock(file_.fd(), LockRange::writes);
    int error = 0;
    FileDescriptor writer = FileDescriptor::open(path_, FileDescriptor::Access::readWrite, error);
    // If the path no longer names the same file for both descriptors, nothing is rolled back and
    // error stays 0; the caller's loop then looks for a journal again.
    if (writer.isOpen() && descriptorNamedBy(writer.fd(), path_) &&
        descriptorNamedBy(file_.fd(), path_)) {
        error = waitFileLock(writer.fd(), LockRange::writes, LockKind::exclusive,
                             "rbxmnt: " + path_ + ": waiting while another program writes to it");
        // The journal is looked at again under the exclusive lock, as another program may have
        // undone the store while no lock was held here.
        if (error == 0 && journalToUndo(writer.fd(), path_)) {
            error = rollBackJournal(writer.fd(), path_, durableStoresRequested());
            if (error == 0) undone(err);
        }
    }
    // Closing ends the exclusive lock, which must be gone before the shared one is awaited.
    writer.close();
    const int relock =
        waitFileLock(file_.fd(), LockRange::writes, LockKind::shared,
                     "rbxmnt: " + path_ + ": waiting while another program writes to it");
    // The error of the undoing comes first; a failure to get the shared lock back counts too,
    // since reading would go on without it.
    return error != 0 ? error : relock;
}

void LockedFile::undoLeftStore(Use use, Unfinished unfinished, std::ostream& err) {
    int error = 0;
    if (use == Use::replace) {
        // Held exclusively already, and open for writing; no other program
        // has the file open, so a finished journal goes too.
        if (journalToUndo(file_.fd(), path_)) {
            error = rollBackJournal(file_.fd(), path_, durableStoresRequested());
            if (error == 0) undone(err);
        }
        // The journal goes only after a rollback that succeeded or was not needed; after a failed
        // one it is kept, as it is still what the store can be undone from.
        if (error == 0) removeFileName(journalPathOf(path_));
    } else {
        // A writer that stopped may leave one again meanwhile: looked at
        // until the file holds none, or it cannot be undone.
        for (int round = 0; error == 0 && journalToUndo(file_.fd(), path_); ++round) {
            // Rounds 0, 1 and 2 each try to undo the store; a journal still found at the fourth
            // look ends the loop with EAGAIN.
            error = round < 3 ? undoWithWriteAccess(err) : EAGAIN;
        }
    }
    if (error == 0) return;
    // This replaces an undone noted in an earlier round, so the last outcome is the one reported.
    leftJournal_ = {LeftJournal::Found::notUndone, std::strerror(error)};
    const std::string what = path_ +
                             ": the file holds an unfinished store that could not be undone (" +
                             leftJournal_.reason + ")";
    // A replacing caller is refused whatever it passed for unfinished; only a reader can choose to
    // go on.
    if (use == Use::replace || unfinished == Unfinished::refuse) {
        file_.close();
        throw CommandError(what +
                           "; it is not read: a program that can write the file undoes the "
                           "store when it opens it");
    }
    err << "rbxmnt: " << what << "; the file is read as it lies\n";
}

FileImage LockedFile::image() const {
    std::string error;
    std::optional<FileImage> image = FileImage::read(file_, error);
    if (!image) throw CommandError(path_ + ": " + error);
    // The move is written out because returning the content of an optional would copy it.
    return std::move(*image);
}

FileImage LockedFile::pagedImage() const {
    std::string error;
    std::optional<FileImage> image = FileImage::paged(file_, error);
    if (!image) throw CommandError(path_ + ": " + error);
    return std::move(*image);
}

}  // namespace kavri::rbxmnt
