#include "platform/file_handle.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "common/text.h"
#include "platform/dos_error.h"
#include "platform/file_identity.h"

namespace kavri {

namespace {

// Pieces of one gathered write (the system's limit).
constexpr std::size_t kMostVectors = 1024;

// The path a caller's name stands for: up to a zero byte, trailing blanks cut.
std::string pathOf(std::string_view name) {
    const std::size_t zero = name.find('\0');
    if (zero != std::string_view::npos) name = name.substr(0, zero);
    return std::string(trimRight(name));
}

}  // namespace

// A maximum of zero or less gives an empty table, in which each open that reaches adopt ends in
// error 4. The vector is not resized later, so pointers from find stay valid.
FileHandles::FileHandles(int maxOpen)
    : slots_(static_cast<std::size_t>(maxOpen > 0 ? maxOpen : 0)) {}

// Files still open are closed as DOSCLS closes them (a finished journal
// goes with the last close).
FileHandles::~FileHandles() {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].fd >= 0) DOSCLS(kFirstHandle + static_cast<int32_t>(i));
    }
}

FileHandles::Slot* FileHandles::find(int32_t handle) {
    return const_cast<Slot*>(std::as_const(*this).find(handle));
}

const FileHandles::Slot* FileHandles::find(int32_t handle) const {
    // Computed in 64 bits because the lowest 32-bit handle minus 5 would overflow. Handle 5 is
    // slot 0.
    const int64_t index = int64_t{handle} - kFirstHandle;
    if (index < 0 || index >= static_cast<int64_t>(slots_.size())) return nullptr;
    const Slot& slot = slots_[static_cast<std::size_t>(index)];
    return slot.fd >= 0 ? &slot : nullptr;
}

int32_t FileHandles::adopt(int fd, int32_t mode, std::string path, int32_t& handle) {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].fd < 0) {
            Slot& slot = slots_[i];
            slot = Slot{};
            slot.fd = fd;
            slot.mode = mode;
            slot.path = std::move(path);
            handle = kFirstHandle + static_cast<int32_t>(i);
            return dos::kOk;
        }
    }
    ::close(fd);
    return dos::kTooManyOpenFiles;
}

int FileHandles::lock(int32_t handle, LockRange range, LockKind kind, bool wait,
                      const std::string& notice) {
    Slot* slot = find(handle);
    if (slot == nullptr) return EBADF;
    // Whatever this table knew of the file's size held only under the lock.
    if (range == LockRange::writes) slot->size.reset();
    const int result =
        wait ? waitFileLock(slot->fd, range, kind, notice) : tryFileLock(slot->fd, range, kind);
    if (result == 0) slot->lockOf(range) = kind;
    return result;
}

int FileHandles::unlock(int32_t handle, LockRange range) {
    Slot* slot = find(handle);
    if (slot == nullptr) return EBADF;
    if (range == LockRange::writes) slot->size.reset();
    const int result = releaseFileLock(slot->fd, range);
    if (result == 0) slot->lockOf(range).reset();
    return result;
}

std::optional<LockKind> FileHandles::heldLock(int32_t handle, LockRange range) const {
    const Slot* slot = find(handle);
    if (slot == nullptr) return std::nullopt;
    return range == LockRange::writes ? slot->writesLock : slot->inUseLock;
}

bool FileHandles::watchFromNow(int32_t handle) {
    Slot* slot = find(handle);
    if (slot == nullptr) return false;
    if (!slot->watch) {
        slot->watch = std::make_unique<FileChangeWatch>(slot->fd, slot->path);
        return slot->watch->watching();
    }
    // The watch stays set from one lock to the next: what it reported
    // under this lock is the program's own writes, taken now.
    return slot->watch->take();
}

bool FileHandles::unchangedSinceWatched(int32_t handle) {
    Slot* slot = find(handle);
    if (slot == nullptr || !slot->watch) return false;
    FileChangeWatch& watch = *slot->watch;
    const bool unchanged = watch.unchanged();
    if (!unchanged) watch.take();
    return unchanged;
}

std::string FileHandles::fileName(int32_t handle) const {
    const Slot* slot = find(handle);
    return slot == nullptr ? std::string() : slot->path;
}

bool FileHandles::namesFile(int32_t handle, std::string_view name) {
    Slot* slot = find(handle);
    if (slot == nullptr) return false;
    return namedBy(*slot, pathOf(name));
}

bool FileHandles::namedBy(Slot& slot, const std::string& path) {
    if (!slot.identity) slot.identity = identityOf(slot.fd);
    const std::optional<NamedFile> named = fileNamedBy(path);
    if (!slot.identity || !named || named->identity != *slot.identity) return false;
    // The same inode: its size is the open file's.
    if (slot.writesLock == LockKind::exclusive) slot.size = named->size;
    return true;
}

void FileHandles::wrote(Slot& slot, int64_t offset, int64_t n, int error) {
    if (!slot.size) return;
    if (error != 0) {
        slot.size.reset();  // a failed write may have left any size
        return;
    }
    slot.size = std::max(*slot.size, offset + n);
}

int FileHandles::beginJournal(int32_t handle, bool durable) {
    Slot* slot = find(handle);
    if (slot == nullptr) return EBADF;
    if (!slot->journal) slot->journal = std::make_unique<RollbackJournal>(slot->path);
    slot->journal->begin(durable);
    return 0;
}

int FileHandles::commitJournal(int32_t handle) {
    Slot* slot = find(handle);
    if (slot == nullptr) return EBADF;
    if (!slot->journal) return 0;
    return slot->journal->commit(slot->fd, seam_);
}

int FileHandles::rollBack(int32_t handle, bool durable) {
    Slot* slot = find(handle);
    if (slot == nullptr) return EBADF;
    if (slot->journal) slot->journal->abandon();
    slot->size.reset();  // cut back to its old size, or not
    return rollBackJournal(slot->fd, slot->path, durable);
}

bool FileHandles::journalToUndo(int32_t handle) {
    Slot* slot = find(handle);
    if (slot == nullptr) return false;
    if (!slot->journal) slot->journal = std::make_unique<RollbackJournal>(slot->path);
    return slot->journal->toUndo(slot->fd);
}

int FileHandles::journalRanges(int32_t handle, std::span<const std::pair<int64_t, int64_t>> ranges,
                               std::span<const std::span<const std::byte>> known) {
    Slot* slot = find(handle);
    if (slot == nullptr) return EBADF;
    if (!slot->journal) return 0;
    const int result = slot->journal->beforeWrites(slot->fd, ranges, seam_, known, slot->size);
    if (result != 0) slot->lastWriteError = result;
    return result;
}

int32_t FileHandles::writeGathered(int32_t handle, int64_t offset,
                                   std::span<const std::span<const std::byte>> pieces,
                                   int64_t& countWritten) {
    countWritten = 0;
    Slot* slot = find(handle);
    if (slot == nullptr) return dos::kInvalidHandle;
    if (slot->mode == kReadOnly) return dos::kAccessDenied;
    std::vector<iovec> vectors;
    int64_t want = 0;
    for (const std::span<const std::byte>& piece : pieces) {
        vectors.push_back({const_cast<std::byte*>(piece.data()), piece.size()});
        want += static_cast<int64_t>(piece.size());
    }
    int refused = 0;
    if (slot->journal) {
        refused = slot->journal->beforeWrite(slot->fd, offset, want, seam_, slot->size);
    }
    if (refused == 0) refused = seam_.beforeWrite();
    if (refused != 0) {
        slot->lastWriteError = refused;
        if (refused == ENOSPC || refused == EFBIG) return dos::kOk;
        return dos::errorFromTransfer(refused, false);
    }
    std::size_t first = 0;
    int64_t done = 0;
    while (first < vectors.size()) {
        const int count = static_cast<int>(std::min(vectors.size() - first, kMostVectors));
        const ssize_t n =
            ::pwritev(slot->fd, vectors.data() + first, count, static_cast<off_t>(offset + done));
        if (n < 0) {
            if (errno == EINTR) continue;
            slot->lastWriteError = errno;
            countWritten = done;
            wrote(*slot, offset, done, errno);
            if (errno == ENOSPC || errno == EFBIG) return dos::kOk;
            return dos::errorFromTransfer(errno, false);
        }
        if (n == 0) break;
        done += n;
        // Past the pieces written whole; a piece written in part goes on
        // from where it stopped.
        auto left = static_cast<std::size_t>(n);
        while (first < vectors.size() && left >= vectors[first].iov_len) {
            left -= vectors[first].iov_len;
            ++first;
        }
        if (first < vectors.size()) {
            vectors[first].iov_base = static_cast<char*>(vectors[first].iov_base) + left;
            vectors[first].iov_len -= left;
        }
    }
    countWritten = done;
    wrote(*slot, offset, done, 0);
    return dos::kOk;
}

int FileHandles::lastWriteError(int32_t handle) const {
    const Slot* slot = find(handle);
    return slot == nullptr ? 0 : slot->lastWriteError;
}

int FileHandles::openCount() const {
    int n = 0;
    for (const Slot& slot : slots_) n += slot.fd >= 0 ? 1 : 0;
    return n;
}

int32_t FileHandles::DOSOPN(std::string_view name, int32_t mode, int32_t& handle) {
    // 0 lies below kFirstHandle, so a handle left over from a failed open is rejected by find.
    handle = 0;
    // A mode of 0x42 opens as 2, read and write.
    const int32_t access = mode & 7;
    int flags = 0;
    switch (access) {
        case kReadOnly:
            flags = O_RDONLY;
            break;
        case kWriteOnly:
            flags = O_WRONLY;
            break;
        case kReadWrite:
            flags = O_RDWR;
            break;
        default:
            return dos::kInvalidAccessCode;
    }
    const std::string path = pathOf(name);
    if (path.empty()) return dos::kFileNotFound;
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return dos::errorFromOpen(errno, path);
    struct stat info {};
    // A directory can be opened for reading, so it has to be refused here; opening one for writing
    // already fails with EISDIR, which gives the same error 5.
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(fd);
        return dos::kAccessDenied;
    }
    return adopt(fd, access, path, handle);
}

int32_t FileHandles::DOSCRE(std::string_view name, int32_t attribute, int32_t& handle) {
    return create(name, attribute, O_TRUNC, handle);
}

int32_t FileHandles::DOSOPC(std::string_view name, int32_t attribute, int32_t& handle) {
    return create(name, attribute, 0, handle);
}

int32_t FileHandles::create(std::string_view name, int32_t attribute, int flags, int32_t& handle) {
    handle = 0;
    // Refused before the open, so an existing file is not truncated by a bad attribute.
    if ((attribute & (kAttrVolume | kAttrDirectory)) != 0) return dos::kAccessDenied;
    const std::string path = pathOf(name);
    if (path.empty()) return dos::kPathNotFound;
    // Applies only when the file is created, and the process's umask still removes bits. A new
    // 0444 file can be written through this handle, since permissions are checked at later opens.
    const mode_t permissions = (attribute & kAttrReadOnly) != 0 ? 0444 : 0666;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | flags | O_CLOEXEC, permissions);
    if (fd < 0) {
        // Creating in a directory that is not there is a path error, not a
        // missing file.
        const int32_t error = dos::errorFromOpen(errno, path);
        return error == dos::kFileNotFound ? dos::kPathNotFound : error;
    }
    return adopt(fd, kReadWrite, path, handle);
}

int32_t FileHandles::DOSCLS(int32_t handle) {
    Slot* slot = find(handle);
    if (slot == nullptr) return dos::kInvalidHandle;
    const int fd = slot->fd;
    slot->watch.reset();
    const bool journalKept = slot->journal && namedBy(*slot, slot->path);
    slot->fd = -1;
    const int32_t result = ::close(fd) == 0 ? dos::kOk : dos::errorFromTransfer(errno, false);
    // The last program to close the file removes a finished journal: no
    // other has the file open when a description of its own can take the
    // in-use lock exclusively (this one's lock may be shared with a forked
    // process, and must not be changed).
    if (journalKept) {
        const int probe = ::open(slot->path.c_str(), O_RDWR | O_CLOEXEC);
        if (probe >= 0) {
            if (tryFileLock(probe, LockRange::inUse, LockKind::exclusive) == 0) {
                slot->journal->removeWhenFinished();
            }
            ::close(probe);
        }
    }
    slot->journal.reset();
    return result;
}

// The file pointer is kept here, not in the system's open file: a move costs
// no system call, and reads and writes go to their position in one call each.
int32_t FileHandles::DOSSEK(int32_t handle, int32_t method, int32_t offset, int32_t& position) {
    Slot* slot = find(handle);
    if (slot == nullptr) return dos::kInvalidHandle;
    int64_t base = 0;
    if (method == kFromCurrent) {
        base = slot->position;
    } else if (method == kFromEnd) {
        if (!slot->size) {
            struct stat info {};
            if (::fstat(slot->fd, &info) != 0) return dos::kSeekError;
            if (slot->writesLock == LockKind::exclusive) slot->size = info.st_size;
            base = info.st_size;
        } else {
            base = *slot->size;
        }
    } else if (method != kFromStart) {
        return dos::kInvalidFunction;
    }
    // The pointer stays where it was when the target is not a 32-bit position.
    const int64_t target = base + offset;
    if (target < 0 || target > std::numeric_limits<int32_t>::max()) return dos::kSeekError;
    slot->position = target;
    position = static_cast<int32_t>(target);
    return dos::kOk;
}

int32_t FileHandles::DOSRD(int32_t handle, std::span<std::byte> buffer, int32_t& countRead) {
    countRead = 0;
    Slot* slot = find(handle);
    if (slot == nullptr) return dos::kInvalidHandle;
    if (slot->mode == kWriteOnly) return dos::kAccessDenied;
    // Counts calls and not system reads: the loop below may need several preads for one call.
    ++readCalls_;
    std::size_t done = 0;
    // Keeps the count within the int32_t that reports it.
    const std::size_t want =
        std::min<std::size_t>(buffer.size(), std::numeric_limits<int32_t>::max());
    // A short read is continued until the end of the file. Asking for 4096 bytes at position 1000
    // of a 2500-byte file reads 1500, then 0, and returns kOk with 1500.
    while (done < want) {
        const ssize_t n = ::pread(slot->fd, buffer.data() + done, want - done,
                                  static_cast<off_t>(slot->position));
        if (n < 0) {
            if (errno == EINTR) continue;
            // Bytes read before the failure are still reported, and the file pointer already
            // stands after them.
            countRead = static_cast<int32_t>(done);
            return dos::errorFromTransfer(errno, true);
        }
        if (n == 0) break;  // end of file
        done += static_cast<std::size_t>(n);
        slot->position += n;
    }
    countRead = static_cast<int32_t>(done);
    return dos::kOk;
}

int32_t FileHandles::DOSWR(int32_t handle, std::span<const std::byte> buffer,
                           int32_t& countWritten) {
    countWritten = 0;
    Slot* slot = find(handle);
    if (slot == nullptr) return dos::kInvalidHandle;
    if (slot->mode == kReadOnly) return dos::kAccessDenied;
    std::size_t done = 0;
    const std::size_t want =
        std::min<std::size_t>(buffer.size(), std::numeric_limits<int32_t>::max());
    // The journal first keeps what the write overwrites; a write it cannot
    // keep safe is not made.
    int refused = 0;
    if (slot->journal) {
        refused = slot->journal->beforeWrite(slot->fd, slot->position, static_cast<int64_t>(want),
                                             seam_, slot->size);
    }
    if (refused == 0) refused = seam_.beforeWrite();
    if (refused != 0) {
        slot->lastWriteError = refused;
        if (refused == ENOSPC || refused == EFBIG) return dos::kOk;
        return dos::errorFromTransfer(refused, false);
    }
    const int64_t start = slot->position;
    while (done < want) {
        const ssize_t n = ::pwrite(slot->fd, buffer.data() + done, want - done,
                                   static_cast<off_t>(slot->position));
        if (n < 0) {
            if (errno == EINTR) continue;
            slot->lastWriteError = errno;
            countWritten = static_cast<int32_t>(done);
            wrote(*slot, start, static_cast<int64_t>(done), errno);
            // A full disk or file-size limit ends the write short, as DOS does.
            if (errno == ENOSPC || errno == EFBIG) return dos::kOk;
            return dos::errorFromTransfer(errno, false);
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
        slot->position += n;
    }
    countWritten = static_cast<int32_t>(done);
    wrote(*slot, start, static_cast<int64_t>(done), 0);
    return dos::kOk;
}

}  // namespace kavri
