#include "platform/rollback_journal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

namespace kavri {

namespace {

constexpr std::string_view kMagic = "RBXJRNL1";
constexpr std::size_t kHeaderBytes = 36;
constexpr std::size_t kEntryHeadBytes = 16;
constexpr int64_t kSavedUnit = 512;  // old bytes are saved a slot at a time
constexpr int kBitsPerByte = 8;

using Bytes = std::vector<unsigned char>;

void putLe(Bytes& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<unsigned char>(value >> (i * kBitsPerByte)));
    }
}

uint64_t getLe(const unsigned char* in, int bytes) {
    uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) value |= uint64_t{in[i]} << (i * kBitsPerByte);
    return value;
}

// FNV-1a, 32 bits.
uint32_t checksum(const unsigned char* data, std::size_t n) {
    uint32_t h = 2166136261u;
    for (std::size_t i = 0; i < n; ++i) {
        h ^= data[i];
        h *= 16777619u;
    }
    return h;
}

int writeAll(int fd, const unsigned char* data, std::size_t n, int64_t offset) {
    std::size_t done = 0;
    while (done < n) {
        const ssize_t w = ::pwrite(fd, data + done, n - done,
                                   static_cast<off_t>(offset) + static_cast<off_t>(done));
        if (w < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (w == 0) return ENOSPC;
        done += static_cast<std::size_t>(w);
    }
    return 0;
}

int syncDirectoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    const int result = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return result;
}

Bytes header(int64_t size, const struct stat& info) {
    Bytes h(kMagic.begin(), kMagic.end());
    putLe(h, static_cast<uint64_t>(size), 8);
    putLe(h, static_cast<uint64_t>(info.st_dev), 8);
    putLe(h, static_cast<uint64_t>(info.st_ino), 8);
    putLe(h, checksum(h.data(), h.size()), 4);
    return h;
}

bool readWhole(const std::string& path, Bytes& out) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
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
    return ::lstat(journalPathOf(path).c_str(), &info) == 0;
}

RollbackJournal::RollbackJournal(std::string filePath, bool durable)
    : filePath_(std::move(filePath)), path_(journalPathOf(filePath_)), durable_(durable) {}

RollbackJournal::~RollbackJournal() {
    if (journalFd_ >= 0) ::close(journalFd_);
}

int RollbackJournal::start(int fd, WriteSeam& seam) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return errno;
    oldSize_ = info.st_size;
    journalFd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (journalFd_ < 0) return errno;
    const Bytes h = header(oldSize_, info);
    if (const int e = seam.beforeWrite(); e != 0) return e;
    if (const int e = writeAll(journalFd_, h.data(), h.size(), 0); e != 0) return e;
    end_ = static_cast<int64_t>(h.size());
    if (durable_) {
        if (const int e = seam.beforeWrite(); e != 0) return e;
        if (const int e = syncDirectoryOf(path_); e != 0) return e;
    }
    return 0;
}

int RollbackJournal::beforeWrite(int fd, int64_t offset, int64_t length, WriteSeam& seam) {
    const std::pair<int64_t, int64_t> range{offset, length};
    return beforeWrites(fd, std::span(&range, 1), seam);
}

int RollbackJournal::beforeWrites(int fd, std::span<const std::pair<int64_t, int64_t>> ranges,
                                  WriteSeam& seam) {
    if (journalFd_ < 0) {
        if (const int e = start(fd, seam); e != 0) return e;
    }
    Bytes entries;
    std::vector<int64_t> added;
    for (const auto& [offset, length] : ranges) {
        // The old bytes of the whole range in one read, then an entry for
        // each slot of it not saved yet.
        const int64_t from = offset / kSavedUnit * kSavedUnit;
        const int64_t last = std::min(offset + length, oldSize_);
        if (from >= last) continue;
        Bytes old(static_cast<std::size_t>(
            std::min(oldSize_, (last + kSavedUnit - 1) / kSavedUnit * kSavedUnit) - from));
        std::size_t got = 0;
        while (got < old.size()) {
            const ssize_t r = ::pread(fd, old.data() + got, old.size() - got,
                                      static_cast<off_t>(from) + static_cast<off_t>(got));
            if (r < 0 && errno == EINTR) continue;
            if (r < 0) return errno;
            if (r == 0) break;
            got += static_cast<std::size_t>(r);
        }
        old.resize(got);
        for (std::size_t at = 0; at < old.size(); at += kSavedUnit) {
            const int64_t unit = (from + static_cast<int64_t>(at)) / kSavedUnit;
            if (saved_.count(unit) != 0 ||
                std::find(added.begin(), added.end(), unit) != added.end()) {
                continue;
            }
            const std::size_t n = std::min<std::size_t>(kSavedUnit, old.size() - at);
            Bytes entry;
            putLe(entry, static_cast<uint64_t>(unit * kSavedUnit), 8);
            putLe(entry, n, 4);
            Bytes summed = entry;
            summed.insert(summed.end(), old.begin() + static_cast<std::ptrdiff_t>(at),
                          old.begin() + static_cast<std::ptrdiff_t>(at + n));
            putLe(entry, checksum(summed.data(), summed.size()), 4);
            entries.insert(entries.end(), entry.begin(), entry.end());
            entries.insert(entries.end(), summed.begin() + 12, summed.end());
            added.push_back(unit);
        }
    }
    if (entries.empty()) return 0;
    if (const int e = seam.beforeWrite(); e != 0) return e;
    if (const int e = writeAll(journalFd_, entries.data(), entries.size(), end_); e != 0) return e;
    end_ += static_cast<int64_t>(entries.size());
    if (durable_) {
        if (const int e = seam.beforeWrite(); e != 0) return e;
        if (::fdatasync(journalFd_) != 0) return errno;
    }
    saved_.insert(added.begin(), added.end());
    return 0;
}

int RollbackJournal::commit(int fd, WriteSeam& seam) {
    if (journalFd_ < 0) return 0;
    if (durable_) {
        if (const int e = seam.beforeWrite(); e != 0) return e;
        if (::fsync(fd) != 0) return errno;
    }
    if (const int e = seam.beforeWrite(); e != 0) return e;
    if (::unlink(path_.c_str()) != 0 && errno != ENOENT) return errno;
    ::close(journalFd_);
    journalFd_ = -1;
    saved_.clear();
    return 0;
}

int rollBackJournal(int fd, const std::string& filePath, bool durable) {
    const std::string path = journalPathOf(filePath);
    Bytes j;
    if (!readWhole(path, j)) return errno == ENOENT ? 0 : errno;
    struct stat info {};
    if (::fstat(fd, &info) != 0) return errno;
    const bool whole =
        j.size() >= kHeaderBytes && std::memcmp(j.data(), kMagic.data(), kMagic.size()) == 0 &&
        getLe(j.data() + kHeaderBytes - 4, 4) == checksum(j.data(), kHeaderBytes - 4);
    const bool ours = whole && getLe(j.data() + 16, 8) == static_cast<uint64_t>(info.st_dev) &&
                      getLe(j.data() + 24, 8) == static_cast<uint64_t>(info.st_ino);
    if (ours) {
        const auto oldSize = static_cast<int64_t>(getLe(j.data() + 8, 8));
        std::size_t at = kHeaderBytes;
        while (at + kEntryHeadBytes <= j.size()) {
            const unsigned char* e = j.data() + at;
            const auto n = static_cast<std::size_t>(getLe(e + 8, 4));
            if (n > j.size() - at - kEntryHeadBytes) break;  // torn: never reached the file
            Bytes summed(e, e + 12);
            summed.insert(summed.end(), e + kEntryHeadBytes, e + kEntryHeadBytes + n);
            if (getLe(e + 12, 4) != checksum(summed.data(), summed.size())) break;
            const auto offset = static_cast<int64_t>(getLe(e, 8));
            // Bytes the store never reached are left alone: a file beyond a
            // size limit cannot be written there even with what it holds.
            Bytes now(n);
            const ssize_t got = ::pread(fd, now.data(), n, static_cast<off_t>(offset));
            const bool same = got == static_cast<ssize_t>(n) &&
                              std::memcmp(now.data(), e + kEntryHeadBytes, n) == 0;
            if (!same) {
                if (const int err = writeAll(fd, e + kEntryHeadBytes, n, offset); err != 0) {
                    return err;
                }
            }
            at += kEntryHeadBytes + n;
        }
        struct stat now {};
        if (::fstat(fd, &now) != 0) return errno;
        if (now.st_size != oldSize && ::ftruncate(fd, static_cast<off_t>(oldSize)) != 0) {
            return errno;
        }
        if (durable && ::fsync(fd) != 0) return errno;
    }
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return errno;
    if (durable) syncDirectoryOf(path);
    return 0;
}

}  // namespace kavri
