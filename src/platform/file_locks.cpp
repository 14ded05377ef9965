#include "platform/file_locks.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "platform/held_signals.h"

namespace kavri {

namespace {

// Far beyond the end of any file the store can make (2 GiB of 32-bit word
// addresses), and far inside what off_t holds.
constexpr off_t kLockBase = off_t{1} << 62;

// While a wait goes on, a timer interrupts it this often, so that the wait
// can look for a held signal and the time to give notice.
constexpr suseconds_t kWaitTickMicroseconds = 100'000;

struct flock lockRequest(LockRange range, short type) {
    struct flock request {};
    request.l_type = type;
    request.l_whence = SEEK_SET;
    request.l_start = kLockBase + (range == LockRange::writes ? 0 : 1);
    request.l_len = 1;
    request.l_pid = 0;  // open-file-description locks require 0
    return request;
}

short typeOf(LockKind kind) {
    return kind == LockKind::exclusive ? F_WRLCK : F_RDLCK;
}

extern "C" void onWaitTick(int) {}

// Interrupts blocking calls every tick while it lives: SIGALRM without
// SA_RESTART, from a repeating real-time timer. Both are put back after.
class WaitTicker {
  public:
    WaitTicker() {
        struct sigaction action {};
        action.sa_handler = onWaitTick;
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0;
        ::sigaction(SIGALRM, &action, &previousAction_);
        struct itimerval tick {};
        tick.it_interval.tv_usec = kWaitTickMicroseconds;
        tick.it_value.tv_usec = kWaitTickMicroseconds;
        ::setitimer(ITIMER_REAL, &tick, &previousTimer_);
    }
    ~WaitTicker() {
        ::setitimer(ITIMER_REAL, &previousTimer_, nullptr);
        ::sigaction(SIGALRM, &previousAction_, nullptr);
    }
    WaitTicker(const WaitTicker&) = delete;
    WaitTicker& operator=(const WaitTicker&) = delete;

  private:
    struct sigaction previousAction_ {};
    struct itimerval previousTimer_ {};
};

int64_t millisecondsSince(const timespec& start) {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return (int64_t{now.tv_sec} - start.tv_sec) * 1000 + (now.tv_nsec - start.tv_nsec) / 1'000'000;
}

void writeNotice(const std::string& notice) {
    const std::string line = notice + "\n";
    std::size_t done = 0;
    while (done < line.size()) {
        const ssize_t n = ::write(STDERR_FILENO, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

}  // namespace

int tryFileLock(int fd, LockRange range, LockKind kind) {
    struct flock request = lockRequest(range, typeOf(kind));
    if (::fcntl(fd, F_OFD_SETLK, &request) == 0) return 0;
    return errno == EACCES ? EAGAIN : errno;
}

int waitFileLock(int fd, LockRange range, LockKind kind, const std::string& notice,
                 std::chrono::milliseconds noticeAfter) {
    const int first = tryFileLock(fd, range, kind);
    if (first != EAGAIN) return first;

    timespec start{};
    ::clock_gettime(CLOCK_MONOTONIC, &start);
    bool noticed = notice.empty();
    const WaitTicker ticker;
    for (;;) {
        struct flock request = lockRequest(range, typeOf(kind));
        if (::fcntl(fd, F_OFD_SETLKW, &request) == 0) return 0;
        if (errno != EINTR) return errno;
        if (held_signals::holding() && held_signals::pending() != 0) return EINTR;
        if (!noticed && millisecondsSince(start) >= noticeAfter.count()) {
            writeNotice(notice);
            noticed = true;
        }
    }
}

int releaseFileLock(int fd, LockRange range) {
    struct flock request = lockRequest(range, F_UNLCK);
    return ::fcntl(fd, F_OFD_SETLK, &request) == 0 ? 0 : errno;
}

int conflictingFileLock(int fd, LockRange range, LockKind kind) {
    struct flock request = lockRequest(range, typeOf(kind));
    if (::fcntl(fd, F_OFD_GETLK, &request) != 0) return F_UNLCK;
    return request.l_type;
}

}  // namespace kavri
