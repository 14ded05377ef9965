// A unit connected to a file: records are lines of the file, located by the
// byte offsets at which they start, which the unit learns as it reads and
// writes from the beginning. Only the offsets of the most recent records are
// kept, so that memory stays bounded however long the file; a backspace to an
// older record finds its start by scanning back for the previous line end.
// Devices (not regular files) are written without truncation. A record is
// read as one line into the unit's own buffer and seen there in place.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/text.h"
#include "platform/io_unit.h"
#include "platform/offset_ring.h"

namespace kavri {

namespace {

constexpr int kCtrlZ = 0x1A;

class FileUnit final : public IoUnit {
  public:
    FileUnit(std::string name, BlankMode blanks, std::FILE* file, bool scratch, bool readOnly,
             bool regular)
        : IoUnit(std::move(name), blanks),
          file_(file),
          scratch_(scratch),
          readOnly_(readOnly),
          regular_(regular) {}

    ~FileUnit() override {
        if (file_ != nullptr) close(CloseStatus::Keep);
        std::free(line_);
    }

    bool readRecord(std::string& record) override;
    bool readRecordView(std::string_view& record) override;
    int writeRecord(std::string_view record) override;

    void rewind() override {
        if (first_ > 0) {
            starts_.reset(0);
            first_ = 0;
        }
        index_ = 0;
        atEnd_ = false;
        last_ = Op::None;
    }

    void backspace() override;

    int close(CloseStatus status) override;
    int flush() override {
        if (file_ == nullptr || last_ != Op::Write) return 0;
        return std::fflush(file_) == 0 ? 0 : errno;
    }
    bool isConsole() const override { return false; }
    bool atEnd() const override { return atEnd_; }

    std::size_t heldOffsets() const { return starts_.size(); }

  private:
    enum class Op { None, Read, Write };

    int64_t& start() { return starts_[index_ - first_]; }
    // Records next as the start of the record after the current one, and
    // moves there.
    void advance(int64_t next);
    // The start of the record that ends just before offset at (at > 0): just
    // after the previous line end, or 0. False on a read error.
    bool previousStart(int64_t at, int64_t& found) const;

    // Readies the stream at the start of the current record for op.
    int position(Op op);
    // Ends the file at the current record before the first write after
    // anything else, giving an unterminated last record its line end.
    int truncateHere();

    std::FILE* file_;
    bool scratch_;
    bool readOnly_;
    bool regular_;  // a regular file, which can be truncated
    // starts_[i]: offset of record first_ + i (0-based); holds the current
    // record and at most kRecordOffsetWindow in all.
    OffsetRing starts_{kRecordOffsetWindow, 0};
    std::size_t first_ = 0;
    std::size_t index_ = 0;  // the record the next read or write is at
    bool atEnd_ = false;
    Op last_ = Op::None;
    // The line last read, as getdelim keeps it.
    char* line_ = nullptr;
    std::size_t lineCapacity_ = 0;
};

int FileUnit::position(Op op) {
    if (last_ == op) return 0;
    // Switching between reading and writing needs a seek on a stdio stream.
    if (::fseeko(file_, static_cast<off_t>(start()), SEEK_SET) != 0 &&
        (regular_ || errno != ESPIPE)) {
        return errno;
    }
    last_ = op;
    return 0;
}

void FileUnit::advance(int64_t next) {
    const std::size_t at = index_ + 1 - first_;
    if (at < starts_.size()) {
        starts_[at] = next;
    } else {
        if (starts_.size() == starts_.room()) ++first_;  // the oldest goes
        starts_.pushBack(next);
    }
    ++index_;
}

bool FileUnit::previousStart(int64_t at, int64_t& found) const {
    // The byte at at - 1 is the line end of the record sought; search before it.
    const int fd = ::fileno(file_);
    char buffer[512];
    int64_t end = at - 1;
    while (end > 0) {
        const int64_t from = end > static_cast<int64_t>(sizeof buffer)
                                 ? end - static_cast<int64_t>(sizeof buffer)
                                 : 0;
        const auto want = static_cast<std::size_t>(end - from);
        if (::pread(fd, buffer, want, static_cast<off_t>(from)) != static_cast<ssize_t>(want)) {
            return false;
        }
        for (std::size_t i = want; i > 0; --i) {
            if (buffer[i - 1] == '\n') {
                found = from + static_cast<int64_t>(i);
                return true;
            }
        }
        end = from;
    }
    found = 0;
    return true;
}

void FileUnit::backspace() {
    // Written data must reach the file before an older record start is
    // scanned for.
    if (last_ == Op::Write && std::fflush(file_) != 0) return;
    if (atEnd_) {
        atEnd_ = false;
    } else if (index_ > first_) {
        --index_;
    } else if (index_ > 0) {
        int64_t found = 0;
        if (!previousStart(starts_.front(), found)) return;
        starts_.pushFront(found);  // the newest goes when the window is full
        --first_;
        --index_;
    }
    last_ = Op::None;
}

bool FileUnit::readRecord(std::string& record) {
    std::string_view view;
    const bool ok = readRecordView(view);
    record.assign(view);
    return ok;
}

bool FileUnit::readRecordView(std::string_view& record) {
    error_ = 0;
    record = {};
    if (file_ == nullptr) {
        error_ = EBADF;
        return false;
    }
    if (atEnd_) return false;
    if (const int err = position(Op::Read); err != 0) {
        error_ = err;
        return false;
    }
    // One line, its end included, in the unit's own buffer.
    const ssize_t got = ::getdelim(&line_, &lineCapacity_, '\n', file_);
    std::size_t length = got > 0 ? static_cast<std::size_t>(got) : 0;
    bool ended = false;  // a line end was read
    if (const void* z = length > 0 ? std::memchr(line_, kCtrlZ, length) : nullptr) {
        length = static_cast<std::size_t>(static_cast<const char*>(z) - line_);  // the data end
    } else if (length > 0 && line_[length - 1] == '\n') {
        --length;
        ended = true;
    } else if (std::ferror(file_) != 0 || (got < 0 && std::feof(file_) == 0)) {
        error_ = errno != 0 ? errno : EIO;
        std::clearerr(file_);
        last_ = Op::None;
        return false;
    }
    const auto consumed = static_cast<int64_t>(length + (ended ? 1 : 0));
    if (!ended) {
        // End of file or Ctrl-Z: the stream is past the data, seek next time.
        std::clearerr(file_);
        last_ = Op::None;
        if (length == 0) {
            atEnd_ = true;
            return false;
        }
    }
    if (length > 0 && line_[length - 1] == '\r') --length;
    record = std::string_view(line_, length);
    advance(start() + consumed);
    return true;
}

int FileUnit::truncateHere() {
    if (std::fflush(file_) != 0) return errno;
    const int fd = ::fileno(file_);
    const int64_t at = start();
    if (!regular_) {
        // A device such as /dev/null: nothing to cut, and it may not seek.
        if (::fseeko(file_, static_cast<off_t>(at), SEEK_SET) != 0 && errno != ESPIPE) {
            return errno;
        }
        return 0;
    }
    if (::ftruncate(fd, static_cast<off_t>(at)) != 0) return errno;
    if (::fseeko(file_, static_cast<off_t>(at), SEEK_SET) != 0) return errno;
    char before = '\n';
    if (at > 0 && ::pread(fd, &before, 1, static_cast<off_t>(at - 1)) == 1 && before != '\n') {
        if (std::fputc('\n', file_) == EOF) return errno;
        start() = at + 1;
    }
    return 0;
}

int FileUnit::writeRecord(std::string_view record) {
    if (file_ == nullptr) return EBADF;
    if (readOnly_) return EACCES;
    if (last_ != Op::Write) {
        if (const int err = truncateHere(); err != 0) {
            last_ = Op::None;
            return err;
        }
        last_ = Op::Write;
    }
    // One writer at a time: the stream's lock is not needed.
    if (::fwrite_unlocked(record.data(), 1, record.size(), file_) != record.size() ||
        ::putc_unlocked('\n', file_) == EOF) {
        const int err = errno != 0 ? errno : EIO;
        std::clearerr(file_);
        last_ = Op::None;
        return err;
    }
    starts_.truncate(index_ + 1 - first_);
    advance(start() + static_cast<int64_t>(record.size()) + 1);
    atEnd_ = false;
    return 0;
}

int FileUnit::close(CloseStatus status) {
    if (file_ == nullptr) return 0;
    int err = std::fclose(file_) == 0 ? 0 : errno;
    file_ = nullptr;
    if (status == CloseStatus::Delete && !scratch_ && ::unlink(name().c_str()) != 0 && err == 0) {
        err = errno;
    }
    return err;
}

// Opens path with the flags, falling back to reading only when the file
// exists but may not be written.
int openPath(const std::string& path, int flags, int& fd, bool& readOnly, bool& regular) {
    readOnly = false;
    fd = ::open(path.c_str(), O_RDWR | flags | O_CLOEXEC, 0666);
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        const int firstError = errno;
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return firstError;
        readOnly = true;
    }
    if (fd < 0) return errno;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(fd);
        return EISDIR;
    }
    regular = S_ISREG(info.st_mode);
    return 0;
}

}  // namespace

std::size_t heldRecordOffsets(const IoUnit& unit) {
    const auto* file = dynamic_cast<const FileUnit*>(&unit);
    return file != nullptr ? file->heldOffsets() : 0;
}

int openFileUnit(std::string_view name, OpenStatus status, BlankMode blanks,
                 std::unique_ptr<IoUnit>& unit) {
    unit.reset();
    if (status == OpenStatus::Scratch) {
        std::FILE* file = std::tmpfile();
        if (file == nullptr) return errno != 0 ? errno : EIO;
        unit = std::make_unique<FileUnit>("", blanks, file, true, false, true);
        return 0;
    }
    const std::string path(trimRight(name));
    if (path.empty()) return ENOENT;
    int flags = 0;
    if (status == OpenStatus::New) flags = O_CREAT | O_EXCL;
    if (status == OpenStatus::Unknown) flags = O_CREAT;
    int fd = -1;
    bool readOnly = false;
    bool regular = true;
    if (const int err = openPath(path, flags, fd, readOnly, regular); err != 0) return err;
    std::FILE* file = ::fdopen(fd, readOnly ? "r" : "r+");
    if (file == nullptr) {
        const int err = errno;
        ::close(fd);
        return err;
    }
    unit = std::make_unique<FileUnit>(path, blanks, file, false, readOnly, regular);
    return 0;
}

}  // namespace kavri
