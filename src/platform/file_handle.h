// Byte-addressed file handles as the database file store uses them: open an
// existing file, create or truncate one, close, move the file pointer, read
// and write byte counts. Every call returns 0 or a DOS error number
// (platform/dos_error.h). Handles are small integers starting at 5; only the
// handles this table gave out are valid, anything else is error 6.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/file_change_watch.h"
#include "platform/file_identity.h"
#include "platform/file_locks.h"
#include "platform/rollback_journal.h"
#include "platform/write_seam.h"

namespace kavri {

class FileHandles {
  public:
    static constexpr int32_t kFirstHandle = 5;
    static constexpr int kDefaultMaxOpen = 250;

    // Open modes of DOSOPN (the low three bits of the mode; higher bits,
    // the sharing modes, are ignored).
    static constexpr int32_t kReadOnly = 0;
    static constexpr int32_t kWriteOnly = 1;
    static constexpr int32_t kReadWrite = 2;

    // Attribute bits of DOSCRE: read-only is honoured; hidden, system and
    // archive are accepted and ignored; volume label and directory are refused.
    static constexpr int32_t kAttrReadOnly = 0x01;
    static constexpr int32_t kAttrVolume = 0x08;
    static constexpr int32_t kAttrDirectory = 0x10;

    // Seek methods of DOSSEK.
    static constexpr int32_t kFromStart = 0;
    static constexpr int32_t kFromCurrent = 1;
    static constexpr int32_t kFromEnd = 2;

    // At most maxOpen files are open at once through this table (error 4
    // beyond that).
    explicit FileHandles(int maxOpen = kDefaultMaxOpen);
    ~FileHandles();
    FileHandles(const FileHandles&) = delete;
    FileHandles& operator=(const FileHandles&) = delete;

    // The names of all calls are file-system paths; they end at a zero byte
    // when one is present, and trailing blanks are removed.

    // DOSOPN: DOS-style OPeN.
    // Opens an existing file with the given mode; error 2 when it does not
    // exist, 3 when its directory does not, 5 for a directory or no access.
    int32_t DOSOPN(std::string_view name, int32_t mode, int32_t& handle);

    // DOSCRE: DOS-style CREate.
    // Creates the file, or truncates an existing one, open for reading and
    // writing.
    int32_t DOSCRE(std::string_view name, int32_t attribute, int32_t& handle);

    // DOSOPC: DOS-style OPen or Create.
    // Creates the file when it does not exist, else opens it as it is; never
    // truncates, so that of two processes that both found no file neither
    // destroys what the other has begun to write. Open for reading and
    // writing.
    int32_t DOSOPC(std::string_view name, int32_t attribute, int32_t& handle);

    // DOSCLS: DOS-style CLoSe.
    int32_t DOSCLS(int32_t handle);

    // DOSSEK: DOS-style SEeK.
    // Moves the file pointer by offset from the start, the current position or
    // the end; position receives the new position from the start.
    int32_t DOSSEK(int32_t handle, int32_t method, int32_t offset, int32_t& position);

    // DOSRD: DOS-style ReaD.
    // Reads up to buffer.size() bytes at the file pointer; countRead is the
    // number read (less at the end of the file, 0 beyond it).
    int32_t DOSRD(int32_t handle, std::span<std::byte> buffer, int32_t& countRead);

    // DOSWR: DOS-style WRite.
    // Writes the bytes at the file pointer; countWritten is the number
    // written. A full disk is not an error: it shows as a short count.
    int32_t DOSWR(int32_t handle, std::span<const std::byte> buffer, int32_t& countWritten);

    // Writes the pieces one after another from byte offset of the file, in
    // as few system calls as the system allows (one gathered write, unless
    // it comes out short); the file pointer is left alone. As DOSWR: the
    // journal keeps the bytes overwritten first, a full disk shows as a
    // short count.
    int32_t writeGathered(int32_t handle, int64_t offset,
                          std::span<const std::span<const std::byte>> pieces,
                          int64_t& countWritten);

    // Before several writes: the old bytes of all the ranges (offset,
    // length) go to the handle's journal at once; known[i], when not empty,
    // holds the old bytes at the start of range i, as the caller knows
    // them, and the rest of the range lies beyond the file's end. 0 or an
    // errno.
    int journalRanges(int32_t handle, std::span<const std::pair<int64_t, int64_t>> ranges,
                      std::span<const std::span<const std::byte>> known = {});

    // Locks of the open file (platform/file_locks.h) through its handle.
    // Each returns 0 or an errno: EAGAIN when another holds a conflicting
    // lock and wait is false, EINTR when a held signal ended the wait, EBADF
    // for a handle this table did not give out.
    int lock(int32_t handle, LockRange range, LockKind kind, bool wait,
             const std::string& notice = {});
    int unlock(int32_t handle, LockRange range);

    // The lock this table holds on the range of the handle's file, when it
    // holds one.
    std::optional<LockKind> heldLock(int32_t handle, LockRange range) const;

    // True when name still names the open file of handle (same device and
    // inode), false when the name is gone or now names another file (the
    // file was replaced). Under the write lock held exclusively, the size
    // found then stands for the file's until the lock is given back.
    bool namesFile(int32_t handle, std::string_view name);

    // Changes of the handle's file by anyone (platform/file_change_watch.h),
    // for a program that writes the file only while it holds its write
    // lock exclusively. watchFromNow: when its writes are done, before the
    // lock is given back: every change from now on is reported (the watch
    // is set at the first call, and what it reported since the lock, the
    // program's own writes, is taken); true when the file is watched and
    // nothing but writes of its contents was reported under the lock.
    // unchangedSinceWatched: right after the lock is taken: true when the
    // file is watched and nothing happened to it since watchFromNow; what
    // was reported is taken. Both false for a handle this table did not
    // give out or a file that cannot be watched.
    bool watchFromNow(int32_t handle);
    bool unchangedSinceWatched(int32_t handle);

    // The path the handle's file was opened by; empty for a handle this
    // table did not give out.
    std::string fileName(int32_t handle) const;

    // The rollback journal of the handle's file (platform/rollback_journal.h).
    // journalToUndo: right after the write lock is taken, whether the
    // journal beside the file holds a change to undo (a writer died); the
    // journal file is kept open for the changes to come. beginJournal: from
    // now on, every write of the handle first saves the bytes it overwrites
    // (the header goes to the journal at the first write). commitJournal:
    // the change is complete, the journal is marked finished. rollBack: the
    // file is put back as the journal beside it says (this handle's own, or
    // one left by a writer that died), and the journal marked finished. Each
    // returns 0 or an errno; EBADF for a handle this table did not give out.
    // A finished journal is removed when the last program that has the file
    // open closes it.
    int beginJournal(int32_t handle, bool durable);
    int commitJournal(int32_t handle);
    int rollBack(int32_t handle, bool durable);
    bool journalToUndo(int32_t handle);

    // The errno of the handle's last write that failed or came out short
    // (ENOSPC for a full disk), 0 when none did.
    int lastWriteError(int32_t handle) const;

    // The seam every write of this table passes (platform/write_seam.h).
    WriteSeam& writeSeam() { return seam_; }

    // Number of handles open now.
    int openCount() const;
    // Number of DOSRD calls that went to a file, since the table was made.
    int64_t readCalls() const { return readCalls_; }

  private:
    struct Slot {
        int fd = -1;
        int32_t mode = kReadWrite;
        int64_t position = 0;  // the file pointer of DOSSEK, DOSRD and DOSWR
        std::optional<LockKind> writesLock;
        std::optional<LockKind> inUseLock;
        std::string path;
        std::unique_ptr<FileChangeWatch> watch;
        std::unique_ptr<RollbackJournal> journal;
        int lastWriteError = 0;
        std::optional<FileIdentity> identity;  // of fd, taken at the first need
        // The file's size while this table holds its write lock exclusively
        // (nobody else changes it then), as found under the lock and moved
        // on by this table's own writes; unknown otherwise.
        std::optional<int64_t> size;
        std::optional<LockKind>& lockOf(LockRange range) {
            return range == LockRange::writes ? writesLock : inUseLock;
        }
    };
    Slot* find(int32_t handle);
    const Slot* find(int32_t handle) const;
    int32_t create(std::string_view name, int32_t attribute, int flags, int32_t& handle);
    int32_t adopt(int fd, int32_t mode, std::string path, int32_t& handle);
    bool namedBy(Slot& slot, const std::string& path);
    // After a write of n bytes at offset that ended with error (0: none).
    static void wrote(Slot& slot, int64_t offset, int64_t n, int error);

    std::vector<Slot> slots_;
    int64_t readCalls_ = 0;
    WriteSeam seam_;
};

}  // namespace kavri
