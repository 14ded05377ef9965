/*
 * Saves the bytes a change is about to overwrite in a journal beside the file, so that a change
 * cut short can be undone. A change runs begin, then beforeWrites ahead of the writes to the file,
 * then commit. The first beforeWrites puts a live header and its entries in the journal in one go,
 * and commit overwrites the header's start with the done mark. A journal still live is found by
 * toUndo or journalToUndo, and rollBackJournal writes its entries back and restores the old size.
 */
#include "platform/rollback_journal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string_view>
#include <vector>

#include "platform/journal_format.h"

namespace kavri {

namespace {

namespace jf = journal_format;
using Bytes = jf::Bytes;

// Offset 1300 lies in slot 1300 / 512 = 2, which starts at 1024. saved_ holds such slot numbers,
// not offsets.
constexpr int64_t kSavedUnit = 512;  // old bytes are saved a slot at a time

int writeAll(int fd, const unsigned char* data, std::size_t n, int64_t offset) {
    std::size_t done = 0;
    while (done < n) {
        const ssize_t w = ::pwrite(fd, data + done, n - done,
                                   static_cast<off_t>(offset) + static_cast<off_t>(done));
        if (w < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // A count of 0 would repeat the loop for ever, so it is reported as a full disk.
        if (w == 0) return ENOSPC;
        done += static_cast<std::size_t>(w);
    }
    return 0;
}

// Up to n bytes at offset; fewer at the end of the file.
ssize_t readAt(int fd, unsigned char* data, std::size_t n, int64_t offset) {
    std::size_t got = 0;
    while (got < n) {
        const ssize_t r = ::pread(fd, data + got, n - got, static_cast<off_t>(offset + got));
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return -1;
        if (r == 0) break;
        got += static_cast<std::size_t>(r);
    }
    return static_cast<ssize_t>(got);
}

int syncDirectoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    // The slash is kept, so that "/x" gives "/" and not an empty name.
    const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    const int result = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return result;
}

bool readWhole(const std::string& path, Bytes& out) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // Callers read errno after false, so nothing may come between the failed open and the return.
    if (fd < 0) return false;
    std::array<unsigned char, 65536> chunk{};
    for (;;) {
        const ssize_t n = ::read(fd, chunk.data(), chunk.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        out.insert(out.end(), chunk.begin(), chunk.begin() + n);
    }
    ::close(fd);
    return true;
}

// The live header at the start of the open journal jfd, when it is one of
// the file of that device and inode.
bool liveFor(int jfd, uint64_t device, uint64_t inode) {
    std::array<unsigned char, jf::kHeaderBytes> head{};
    // Reading 44 bytes also covers the old header of 36. A shorter journal gives a shorter span,
    // which liveHeader turns down.
    const ssize_t got = readAt(jfd, head.data(), head.size(), 0);
    if (got <= 0) return false;
    const std::optional<jf::Header> h =
        jf::liveHeader(std::span(head).first(static_cast<std::size_t>(got)));
    // The name alone is not enough: a file put in the old one's place has another inode, and the
    // journal's bytes are not its own.
    return h && h->device == device && h->inode == inode;
}

bool liveForFile(int jfd, int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 &&
           liveFor(jfd, static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino));
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Marks the journal at path finished in place. 0 or an errno.
int markFinished(const std::string& path, bool durable) {
    // Opened without O_TRUNC, since only the first 8 bytes change. A journal that is not there
    // counts as finished.
    const int jfd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (jfd < 0) return errno == ENOENT ? 0 : errno;
    int result = writeAll(jfd, reinterpret_cast<const unsigned char*>(jf::kDoneMagic.data()),
                          jf::kDoneMagic.size(), 0);
    if (result == 0 && durable && ::fdatasync(jfd) != 0) result = errno;
    ::close(jfd);
    return result;
}

}  // namespace

std::string journalPathOf(const std::string& path) {
    return path + "-JOURNAL";
}

bool durableStoresRequested() {
    const char* value = std::getenv("KAVRI_SYNC");
    return value != nullptr && std::string_view(value) == "1";
}

bool journalPresent(const std::string& path) {
    struct stat info {};
    // lstat sees a link even when it leads nowhere. Whether the journal holds anything to undo is
    // not judged here.
    return ::lstat(journalPathOf(path).c_str(), &info) == 0;
}

bool journalToUndo(int fd, const std::string& filePath) {
    const int jfd = ::open(journalPathOf(filePath).c_str(), O_RDONLY | O_CLOEXEC);
    if (jfd < 0) return false;
    const bool live = liveForFile(jfd, fd);
    ::close(jfd);
    return live;
}

RollbackJournal::RollbackJournal(std::string filePath)
    : filePath_(std::move(filePath)), path_(journalPathOf(filePath_)) {
    // Stores are told apart by their numbers: entries a store leaves behind
    // never pass as those of a later one, whichever program made them.
    std::random_device seed;
    // Each draw gives 32 bits, so two fill the 64. Later stores of this object count up from here.
    storeNumber_ = (uint64_t{seed()} << 32) ^ seed();
}

RollbackJournal::~RollbackJournal() {
    // Only the descriptor goes. A journal that is still live stays on disk, so that the change can
    // be undone later.
    if (journalFd_ >= 0) ::close(journalFd_);
}

// Keeps the journal open from one call to the next, but compares the open file with the one the
// path names now: another program may have removed the journal and made a new one, and the old
// descriptor would then show the wrong bytes.
bool RollbackJournal::toUndo(int fd) {
    struct stat named {};
    if (::stat(path_.c_str(), &named) != 0) {
        // None beside the file (or removed since it was opened here).
        if (journalFd_ >= 0) ::close(journalFd_);
        journalFd_ = -1;
        return false;
    }
    struct stat held {};
    if (journalFd_ < 0 || ::fstat(journalFd_, &held) != 0 || !sameFile(held, named)) {
        if (journalFd_ >= 0) ::close(journalFd_);
        journalFd_ = ::open(path_.c_str(), O_RDWR | O_CLOEXEC);
        if (journalFd_ < 0) {
            // Not writable here: judged all the same; a change made later
            // fails at its first write.
            return journalToUndo(fd, filePath_);
        }
    }
    if (lookAt(fd, nullptr) != 0) return false;
    return liveFor(journalFd_, fileDevice_, fileInode_);
}

// With size null, the first answer is kept and later calls cost nothing; fileInode_ 0 means not
// asked yet. Asking for the size makes a fresh fstat each time, because the size changes from
// store to store.
int RollbackJournal::lookAt(int fd, int64_t* size) {
    // The file's device and inode stay those of its descriptor.
    if (fileInode_ != 0 && size == nullptr) return 0;
    struct stat info {};
    if (::fstat(fd, &info) != 0) return errno;
    fileDevice_ = static_cast<uint64_t>(info.st_dev);
    fileInode_ = static_cast<uint64_t>(info.st_ino);
    if (size != nullptr) *size = info.st_size;
    return 0;
}

// Touches no file: the header is written by the first beforeWrites, so a change that writes
// nothing leaves the journal as it was. saved_ must be emptied, because slots saved for an earlier
// store hold older contents.
void RollbackJournal::begin(bool durable) {
    durable_ = durable;
    inChange_ = true;
    started_ = false;
    saved_.clear();
}

// Forgets the change in memory only. The header on disk stays live unless commit has marked it
// done before calling this.
void RollbackJournal::abandon() {
    inChange_ = false;
    started_ = false;
    saved_.clear();
}

int RollbackJournal::create() {
    journalFd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (journalFd_ < 0) return errno;
    // A journal made now is found after a power loss only once its folder
    // is synced.
    return durable_ ? syncDirectoryOf(path_) : 0;
}

// The seam is asked before the write and again before the sync, and a non-zero answer ends the
// call with that error. For a durable store the data is synced before returning, so that the old
// bytes are on the disk before the file is changed.
int RollbackJournal::writeJournal(const unsigned char* data, std::size_t n, int64_t offset,
                                  WriteSeam& seam) {
    if (const int e = seam.beforeWrite(); e != 0) return e;
    if (const int e = writeAll(journalFd_, data, n, offset); e != 0) return e;
    if (durable_) {
        if (const int e = seam.beforeWrite(); e != 0) return e;
        if (::fdatasync(journalFd_) != 0) return errno;
    }
    return 0;
}

bool RollbackJournal::saved(int64_t offset, int64_t length) const {
    // Bytes past the old end need no saving. With offset 1000, length 100 and oldSize_ 1050, last
    // is 1050, and slots 1 and 2 (from 512 and 1024) must be in saved_. For offset 2000 the loop
    // does not run and the answer is true.
    const int64_t last = std::min(offset + length, oldSize_);
    for (int64_t unit = offset / kSavedUnit; unit * kSavedUnit < last; ++unit) {
        if (saved_.count(unit) == 0) return false;
    }
    return true;
}

int RollbackJournal::beforeWrite(int fd, int64_t offset, int64_t length, WriteSeam& seam,
                                 std::optional<int64_t> fileSize) {
    const std::pair<int64_t, int64_t> range{offset, length};
    return beforeWrites(fd, std::span(&range, 1), seam, {}, fileSize);
}

// Must run before the file is written, because it reads the old bytes from the file itself.
// started_ and saved_ change only after the journal write succeeded, so after an error a repeated
// call saves the same slots again.
int RollbackJournal::beforeWrites(int fd, std::span<const std::pair<int64_t, int64_t>> ranges,
                                  WriteSeam& seam,
                                  std::span<const std::span<const std::byte>> known,
                                  std::optional<int64_t> fileSize) {
    if (!inChange_) return 0;
    // started_ is tested first because saved relies on oldSize_, which is set when the store
    // starts. Even a write wholly past the old end needs the header, since undoing it takes the
    // old size.
    if (started_ && std::all_of(ranges.begin(), ranges.end(), [this](const auto& range) {
            return saved(range.first, range.second);
        })) {
        return 0;
    }
    Bytes out;
    if (!started_) {
        int64_t size = fileSize.value_or(0);
        // A size given by the caller is used as it is, and lookAt then supplies only device and
        // inode.
        if (const int e = lookAt(fd, fileSize ? nullptr : &size); e != 0) return e;
        if (journalFd_ < 0) {
            if (const int e = seam.beforeWrite(); e != 0) return e;
            if (const int e = create(); e != 0) return e;
        }
        // A fresh number for each store keeps entries left over from the one before, further on in
        // the journal, from matching this header.
        ++storeNumber_;
        oldSize_ = size;
        out = jf::header({.oldSize = oldSize_,
                          .device = fileDevice_,
                          .inode = fileInode_,
                          .storeNumber = storeNumber_});
        end_ = 0;
    }
    auto most = static_cast<int64_t>(out.size());
    for (const auto& range : ranges) {
        // Only an estimate: a range of 1000 bytes touches at most 1000 / 512 + 2 = 3 slots, so
        // 1000 + 3 * 16 = 1048 bytes are counted. Whole slots can take more, and the vector then
        // grows. The reserve stops at 1 MiB.
        most += range.second + (range.second / kSavedUnit + 2) * jf::kEntryHeadBytes;
    }
    out.reserve(static_cast<std::size_t>(std::min<int64_t>(most, 1 << 20)));
    std::vector<int64_t> added;
    Bytes old;
    for (std::size_t r = 0; r < ranges.size(); ++r) {
        const auto& [offset, length] = ranges[r];
        // The old bytes of the whole range in one read, then an entry for
        // each slot of it not saved yet; what lies beyond the old end needs
        // only the old size.
        if (saved(offset, length)) continue;
        const int64_t from = offset / kSavedUnit * kSavedUnit;
        const int64_t last = std::min(offset + length, oldSize_);
        // Old bytes the caller knows: one entry, not read again.
        if (r < known.size() && !known[r].empty() && offset % kSavedUnit == 0 &&
            offset + static_cast<int64_t>(known[r].size()) >= last && last - offset <= kSavedUnit) {
            const auto n = static_cast<std::size_t>(
                std::min<int64_t>(static_cast<int64_t>(known[r].size()), last - offset));
            const auto* bytes = reinterpret_cast<const unsigned char*>(known[r].data());
            jf::appendEntry(out, storeNumber_, offset, std::span(bytes, n));
            added.push_back(offset / kSavedUnit);
            continue;
        }
        // Reads whole slots, cut at the old end. For offset 1000 and length 100, from is 512 and
        // the end rounds up from 1100 to 1536; with oldSize_ 1200 it stops there, giving 1200 -
        // 512 = 688 bytes. The saved check above ensures that from lies below last, so the size is
        // positive.
        old.resize(static_cast<std::size_t>(
            std::min(oldSize_, (last + kSavedUnit - 1) / kSavedUnit * kSavedUnit) - from));
        const ssize_t got = readAt(fd, old.data(), old.size(), from);
        if (got < 0) return errno;
        old.resize(static_cast<std::size_t>(got));
        for (std::size_t at = 0; at < old.size(); at += kSavedUnit) {
            const int64_t unit = (from + static_cast<int64_t>(at)) / kSavedUnit;
            // added is searched as well, because two ranges of one call can share a slot and
            // saved_ is filled only after the write.
            if (saved_.count(unit) != 0 ||
                std::find(added.begin(), added.end(), unit) != added.end()) {
                continue;
            }
            const std::size_t n = std::min<std::size_t>(kSavedUnit, old.size() - at);
            jf::appendEntry(out, storeNumber_, unit * kSavedUnit, std::span(old).subspan(at, n));
            added.push_back(unit);
        }
    }
    // Cannot be true for the first write of a store, as out then holds the header.
    if (out.empty()) return 0;
    if (const int e = writeJournal(out.data(), out.size(), end_, seam); e != 0) return e;
    started_ = true;
    end_ += static_cast<int64_t>(out.size());
    saved_.insert(added.begin(), added.end());
    return 0;
}

int RollbackJournal::commit(int fd, WriteSeam& seam) {
    const bool started = started_;
    if (!inChange_) return 0;
    if (started) {
        if (durable_) {
            if (const int e = seam.beforeWrite(); e != 0) return e;
            // The file must be on the disk before the done mark is written; otherwise a power loss
            // could leave a finished journal beside a half-written file. An error here leaves the
            // change open and the journal live.
            if (::fsync(fd) != 0) return errno;
        }
        if (const int e = seam.beforeWrite(); e != 0) return e;
        if (const int e =
                writeAll(journalFd_, reinterpret_cast<const unsigned char*>(jf::kDoneMagic.data()),
                         jf::kDoneMagic.size(), 0);
            e != 0) {
            return e;
        }
    }
    abandon();
    return 0;
}

void RollbackJournal::removeWhenFinished() {
    // A started change still needs its journal.
    if (journalFd_ < 0 || started_) return;
    struct stat named {};
    struct stat held {};
    // Unlinks only when the path still names the file held open, so that a journal another program
    // has put there since is kept. One that cannot be read, or is live, stays too.
    if (::stat(path_.c_str(), &named) == 0 && ::fstat(journalFd_, &held) == 0 &&
        sameFile(named, held)) {
        std::array<unsigned char, jf::kHeaderBytes> head{};
        const ssize_t got = readAt(journalFd_, head.data(), head.size(), 0);
        if (got >= 0 && !jf::liveHeader(std::span(head).first(static_cast<std::size_t>(got)))) {
            ::unlink(path_.c_str());
        }
    }
    ::close(journalFd_);
    journalFd_ = -1;
}

int rollBackJournal(int fd, const std::string& filePath, bool durable) {
    const std::string path = journalPathOf(filePath);
    Bytes j;
    if (!readWhole(path, j)) return errno == ENOENT ? 0 : errno;
    struct stat info {};
    if (::fstat(fd, &info) != 0) return errno;
    const std::optional<jf::Header> h = jf::liveHeader(j);
    if (!h) return 0;  // nothing to undo
    // A journal made for another file is not applied, though it is still marked finished at the
    // end.
    if (h->device == static_cast<uint64_t>(info.st_dev) &&
        h->inode == static_cast<uint64_t>(info.st_ino)) {
        std::size_t at = h->bytes;
        Bytes now;
        // Each entry found whole moves at past its 16-byte head and old bytes. The loop ends at
        // the first one that is torn or belongs to another store.
        while (const std::optional<jf::Entry> e = jf::entryAt(*h, std::span(j).subspan(at))) {
            // Bytes the store never reached are left alone: a file beyond a
            // size limit cannot be written there even with what it holds.
            now.resize(e->old.size());
            const ssize_t got = readAt(fd, now.data(), now.size(), e->offset);
            const bool same = got == static_cast<ssize_t>(now.size()) &&
                              std::equal(now.begin(), now.end(), e->old.begin());
            if (!same) {
                if (const int err = writeAll(fd, e->old.data(), e->old.size(), e->offset);
                    err != 0) {
                    return err;
                }
            }
            at += jf::kEntryHeadBytes + e->old.size();
        }
        struct stat now2 {};
        if (::fstat(fd, &now2) != 0) return errno;
        // Cuts off what the store added past the old end, or brings a shortened file back to its
        // length.
        if (now2.st_size != h->oldSize && ::ftruncate(fd, static_cast<off_t>(h->oldSize)) != 0) {
            return errno;
        }
        // The restored file is synced before the journal is marked. If the run stops in between,
        // the journal is still live and undoing again gives the same bytes.
        if (durable && ::fsync(fd) != 0) return errno;
    }
    return markFinished(path, durable);
}

}  // namespace kavri
