// A database file that rbxmnt reads or replaces through a descriptor of its
// own, with the locks of platform/file_locks.h on that descriptor: a reader
// holds the in-use and the write lock shared, waiting while another program
// replaces the file or writes to it; whatever replaces the file holds both
// exclusively, and finds the file in use unless it is asked to wait. A file
// replaced while the locks were awaited is opened anew. The locks end when
// the descriptor is closed.
#pragma once

#include <iosfwd>
#include <string>

#include "platform/file_descriptor.h"
#include "rbxmnt/errors.h"
#include "rbxmnt/file_image.h"

namespace kavri::rbxmnt {

// Another program has the file open.
class FileInUse : public CommandError {
  public:
    using CommandError::CommandError;
};

// The journal of a store that a program which stopped left unfinished
// (platform/rollback_journal.h), as the open found it.
struct LeftJournal {
    enum class Found { none, undone, notUndone };
    Found found = Found::none;
    std::string reason;  // why it could not be undone
};

class LockedFile {
  public:
    enum class Use { read, replace };
    // What a reader does with a file whose unfinished store cannot be
    // undone here (a file or folder it cannot write): refuse the file, or
    // read it as it lies and say so.
    enum class Unfinished { refuse, readAsItLies };

    // Opens the file (a name as resolved) and takes the locks. A reader on a
    // file system without locks reads unlocked, with a warning on err.
    // The unfinished store of a program that stopped is undone first (a
    // line on err says so), under the write lock held exclusively.
    // Throws FileInUse (replacing, without wait), or CommandError.
    LockedFile(const std::string& path, Use use, bool wait, std::ostream& err,
               Unfinished unfinished = Unfinished::refuse);
    LockedFile(const LockedFile&) = delete;
    LockedFile& operator=(const LockedFile&) = delete;

    // The file as it lies on the disk, read through the descriptor.
    FileImage image() const;
    // The same read in pages as it is used; valid while this object lives.
    FileImage pagedImage() const;
    const std::string& path() const { return path_; }
    const LeftJournal& leftJournal() const { return leftJournal_; }

  private:
    int lock(Use use, bool wait) const;
    void undoLeftStore(Use use, Unfinished unfinished, std::ostream& err);
    int undoWithWriteAccess(std::ostream& err);
    void undone(std::ostream& err);

    std::string path_;
    FileDescriptor file_;
    LeftJournal leftJournal_;
};

}  // namespace kavri::rbxmnt
