#include "platform/file_change_watch.h"

#include <poll.h>
#include <sys/inotify.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string>

namespace kavri {

namespace {

// File systems whose every change passes through the local kernel and
// reaches the one inode an open file has (statfs f_type values of
// linux/magic.h), each with a test that writes through a second path. Not
// overlayfs: a write through its upper or lower directory changes another
// inode than the merged path's, and no event is queued here. xfs, btrfs and
// f2fs would do, but no test runs on them, so their files are not watched.
constexpr std::array<unsigned long, 2> kLocalFileSystems = {
    0xEF53,      // ext2, ext3, ext4
    0x01021994,  // tmpfs
};

constexpr std::size_t kLongestEvent = sizeof(struct inotify_event) + NAME_MAX + 1;

constexpr uint32_t kEvents = IN_MODIFY | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF;

bool onLocalFileSystem(int fd) {
    struct statfs info {};
    if (::fstatfs(fd, &info) != 0) return false;
    const auto type = static_cast<unsigned long>(info.f_type);
    for (unsigned long local : kLocalFileSystems) {
        if (type == local) return true;
    }
    return false;
}

}  // namespace

FileChangeWatch::FileChangeWatch(int fd, const std::string& path) : path_(path) {
    if (fd < 0 || !onLocalFileSystem(fd)) return;
    queue_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (queue_ < 0) return;
    // The descriptor's own file, whatever its path names now.
    self_ = "/proc/self/fd/" + std::to_string(fd);
    watch_ = ::inotify_add_watch(queue_, self_.c_str(), kEvents);
    if (watch_ < 0) stop();
}

bool FileChangeWatch::watchFor(unsigned events) {
    if (queue_ < 0) return false;
    // By the path the file was opened by, which costs less to look up than
    // the descriptor's: the kernel gives the same watch back only when the
    // path still names the watched file.
    const int byPath = path_.empty() ? -1 : ::inotify_add_watch(queue_, path_.c_str(), events);
    if (byPath == watch_) return true;
    if (byPath >= 0) ::inotify_rm_watch(queue_, byPath);
    if (::inotify_add_watch(queue_, self_.c_str(), events) != watch_) {
        stop();
        return false;
    }
    return true;
}

bool FileChangeWatch::ignoreWrites() {
    return watchFor(kEvents & ~uint32_t{IN_MODIFY});
}

bool FileChangeWatch::reportWrites() {
    return watchFor(kEvents);
}

FileChangeWatch::~FileChangeWatch() {
    stop();
}

void FileChangeWatch::stop() {
    if (queue_ >= 0) ::close(queue_);
    queue_ = -1;
}

bool FileChangeWatch::take() {
    if (queue_ < 0) return false;
    // Only the bytes a read filled are looked at.
    alignas(struct inotify_event) std::array<char, 4096> buffer;
    bool onlyWrites = true;
    for (;;) {
        const ssize_t n = ::read(queue_, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        if (n <= 0) {
            stop();
            return false;
        }
        std::size_t at = 0;
        while (at + sizeof(struct inotify_event) <= static_cast<std::size_t>(n)) {
            struct inotify_event event {};
            std::memcpy(&event, buffer.data() + at, sizeof event);
            // Events of a watch by a path that named another file count not.
            if (event.wd == watch_ && (event.mask & ~uint32_t{IN_MODIFY}) != 0) {
                onlyWrites = false;
            }
            at += sizeof event + event.len;
        }
        // Room was left for the longest event: the queue was empty, and
        // another read would only say so.
        if (static_cast<std::size_t>(n) + kLongestEvent <= buffer.size()) break;
    }
    if (!onlyWrites) stop();
    return onlyWrites;
}

bool FileChangeWatch::unchanged() {
    if (queue_ < 0) return false;
    struct pollfd ready {};
    ready.fd = queue_;
    ready.events = POLLIN;
    for (;;) {
        const int n = ::poll(&ready, 1, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            stop();
            return false;
        }
        return n == 0;
    }
}

}  // namespace kavri
