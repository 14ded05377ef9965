// The rollback journal of a file being changed: before a byte the file had
// is overwritten, or the file is extended, the journal beside it holds the
// old bytes and the old size, so that a change cut short (a killed process,
// a full disk, a failed write) can be undone by whoever comes next. A
// change that is complete marks its journal finished in place; the journal
// file is kept open from one change to the next, and removed when the file
// is closed by the last program that has it open. A live journal found
// later is that of a writer that did not finish. The bytes are those of
// platform/journal_format.h.
//
// The journal is only ever written, judged and rolled back under the file's
// write lock held exclusively, so that no writer it could belong to is
// alive.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <utility>

#include "platform/write_seam.h"

namespace kavri {

// The journal's path for the file at path: the same name with "-JOURNAL".
std::string journalPathOf(const std::string& path);

// True when the environment asks for durable stores: KAVRI_SYNC is 1.
bool durableStoresRequested();

// Whether a journal file, in any state, lies beside the file at path.
bool journalPresent(const std::string& path);

// Whether the journal beside the file at filePath (open as fd) holds a
// change to undo: a live header of this very file (same device and inode).
bool journalToUndo(int fd, const std::string& filePath);

class RollbackJournal {
  public:
    explicit RollbackJournal(std::string filePath);
    ~RollbackJournal();
    RollbackJournal(const RollbackJournal&) = delete;
    RollbackJournal& operator=(const RollbackJournal&) = delete;

    // Right after the write lock is taken: whether the journal beside the
    // file (open as fd) holds a change to undo. The journal file is kept
    // open for the changes to come.
    bool toUndo(int fd);

    // A change begins (after toUndo under the same lock). durable: the
    // journal reaches the disk (synced) before the file is changed, and the
    // file before the change is marked finished.
    void begin(bool durable);

    // Before bytes [offset, offset + length) of the open file fd are
    // written: at the change's first call the header goes to the journal
    // (the file made when there is none), and the old bytes of that range
    // not saved yet are added. fileSize, when the caller knows it, is the
    // file's size now (else it is looked up). 0 or an errno.
    int beforeWrite(int fd, int64_t offset, int64_t length, WriteSeam& seam,
                    std::optional<int64_t> fileSize = {});

    // The same for several ranges (offset, length) at once: their old bytes
    // go to the journal in one write, with the header at the first. known[i],
    // when not empty, holds the old bytes at the start of range i (a range
    // that starts a slot), the rest of which lies beyond the file's end:
    // they are not read again.
    int beforeWrites(int fd, std::span<const std::pair<int64_t, int64_t>> ranges, WriteSeam& seam,
                     std::span<const std::span<const std::byte>> known = {},
                     std::optional<int64_t> fileSize = {});

    // The change is complete: the journal is marked finished. 0 or an errno.
    int commit(int fd, WriteSeam& seam);

    // The change is given up (it is being rolled back).
    void abandon();

    // The file is being closed and no other program has it open: a journal
    // with nothing to undo is removed.
    void removeWhenFinished();

    // True while a change is under way and has written its header.
    bool started() const { return started_; }

  private:
    int create();
    // Takes the device and inode of the open file fd (fixed while it is
    // open) when not known yet, and its size now when size is given. 0 or
    // an errno.
    int lookAt(int fd, int64_t* size);
    // Whether the old bytes of [offset, offset + length) that the file had
    // are all saved in this change already.
    bool saved(int64_t offset, int64_t length) const;
    int writeJournal(const unsigned char* data, std::size_t n, int64_t offset, WriteSeam& seam);

    std::string filePath_;
    std::string path_;
    bool durable_ = false;
    bool inChange_ = false;
    bool started_ = false;
    int journalFd_ = -1;
    uint64_t fileDevice_ = 0;
    uint64_t fileInode_ = 0;
    uint64_t storeNumber_ = 0;
    int64_t oldSize_ = 0;
    int64_t end_ = 0;
    std::set<int64_t> saved_;  // slots of kSavedUnit bytes already saved
};

// Undoes the change the journal beside the file records: the old bytes put
// back, the file cut to its old size (synced when durable), the journal
// marked finished. A journal of another file (the file was replaced since)
// or one without a whole header holds nothing to undo: the file is left as
// it is. Returns 0 (also when there is no journal) or an errno; the journal
// stays live then.
int rollBackJournal(int fd, const std::string& filePath, bool durable);

}  // namespace kavri
