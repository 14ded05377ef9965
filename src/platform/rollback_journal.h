// The rollback journal of a file being changed: before a byte the file had
// is overwritten, or the file is extended, the journal beside it holds the
// old bytes and the old size, so that a change cut short (a killed process,
// a full disk, a failed write) can be undone by whoever comes next. The
// journal is removed once the change is complete; a journal found later is
// that of a writer that did not finish.
//
// Layout (little-endian): a header of 36 bytes, "RBXJRNL1", the file's old
// size (8 bytes), its device and inode (8 bytes each), a checksum of the 32
// bytes before it (4 bytes); then entries, each the offset (8 bytes), the
// length (4 bytes), a checksum of offset, length and bytes (4 bytes) and the
// old bytes. A torn last entry stands for bytes not yet overwritten.
#pragma once

#include <cstdint>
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

// Whether a journal lies beside the file at path.
bool journalPresent(const std::string& path);

class RollbackJournal {
  public:
    // durable: the journal reaches the disk (synced) before the file is
    // changed, and the file before the journal is removed.
    RollbackJournal(std::string filePath, bool durable);
    ~RollbackJournal();
    RollbackJournal(const RollbackJournal&) = delete;
    RollbackJournal& operator=(const RollbackJournal&) = delete;

    // Before bytes [offset, offset + length) of the open file fd are
    // written: the journal is made at the first call, and the old bytes of
    // that range not saved yet are added. 0 or an errno.
    int beforeWrite(int fd, int64_t offset, int64_t length, WriteSeam& seam);

    // The same for several ranges (offset, length) at once: their old bytes
    // go to the journal in one write.
    int beforeWrites(int fd, std::span<const std::pair<int64_t, int64_t>> ranges, WriteSeam& seam);

    // The change is complete: the journal is removed. 0 or an errno.
    int commit(int fd, WriteSeam& seam);

    // True once the journal file was made.
    bool started() const { return journalFd_ >= 0; }

  private:
    int start(int fd, WriteSeam& seam);

    std::string filePath_;
    std::string path_;
    bool durable_;
    int journalFd_ = -1;
    int64_t oldSize_ = 0;
    int64_t end_ = 0;
    std::set<int64_t> saved_;  // slots of kSavedUnit bytes already saved
};

// Undoes the change the journal beside the file records: the old bytes put
// back, the file cut to its old size (synced when durable), the journal
// removed. A journal of another file (the file was replaced since) or one
// without a whole header is removed and the file left as it is. Returns 0
// (also when there is no journal) or an errno; the journal stays then.
int rollBackJournal(int fd, const std::string& filePath, bool durable);

}  // namespace kavri
