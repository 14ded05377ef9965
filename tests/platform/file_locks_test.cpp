#include "platform/file_locks.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <string>

#include "open_file.h"
#include "platform/held_signals.h"
#include "temp_dir.h"

namespace kavri {
namespace {

using test::TempDir;
using namespace std::chrono_literals;

using Description = test::OpenFile;

// A child process that holds the lock for a while, then exits; the parent
// learns through a pipe when the child holds it.
pid_t holdInChild(const std::string& path, LockRange range, LockKind kind, int milliseconds) {
    int ready[2];
    if (::pipe(ready) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        // The child opens the path itself, after the fork: a descriptor inherited from the parent
        // would share its description, and so its locks.
        const int fd = ::open(path.c_str(), O_RDWR);
        const bool held = fd >= 0 && tryFileLock(fd, range, kind) == 0;
        const char byte = held ? 'y' : 'n';
        (void)!::write(ready[1], &byte, 1);
        ::usleep(static_cast<useconds_t>(milliseconds) * 1000);
        ::_exit(0);
    }
    char byte = 0;
    (void)!::read(ready[0], &byte, 1);
    ::close(ready[0]);
    ::close(ready[1]);
    // The read above blocks until the child has tried the lock, so on a valid process id the lock
    // is already held. The caller must wait for that child.
    return byte == 'y' ? child : -1;
}

// A child process that holds the lock until a waiter's notice comes through
// the pipe `said` (or a minute passes), then gives the lock back; it exits
// with 0 when all that came through the pipe, to its end, is `notice`. The
// parent learns through a pipe when the child holds the lock.
pid_t holdUntilNotice(const std::string& path, LockRange range, LockKind kind, int said[2],
                      const std::string& notice) {
    int ready[2];
    if (::pipe(ready) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(said[1]);
        const int fd = ::open(path.c_str(), O_RDWR);
        const bool held = fd >= 0 && tryFileLock(fd, range, kind) == 0;
        const char byte = held ? 'y' : 'n';
        (void)!::write(ready[1], &byte, 1);
        std::string got;
        char buffer[256];
        const auto until = std::chrono::steady_clock::now() + 60s;
        while (got.find('\n') == std::string::npos && std::chrono::steady_clock::now() < until) {
            pollfd in{said[0], POLLIN, 0};
            if (::poll(&in, 1, 100) <= 0) continue;
            const ssize_t n = ::read(said[0], buffer, sizeof buffer);
            if (n <= 0) break;
            got.append(buffer, static_cast<std::size_t>(n));
        }
        releaseFileLock(fd, range);
        for (ssize_t n; (n = ::read(said[0], buffer, sizeof buffer)) > 0;) {
            got.append(buffer, static_cast<std::size_t>(n));
        }
        ::_exit(got == notice ? 0 : 1);
    }
    ::close(said[0]);
    char byte = 0;
    (void)!::read(ready[0], &byte, 1);
    ::close(ready[0]);
    ::close(ready[1]);
    return byte == 'y' ? child : -1;
}

TEST(FileLocks, SharedLocksMeetExclusiveOnesRefuse) {
    TempDir dir;
    const std::string path = dir.file("S.RBX");
    const Description a(path), b(path), c(path);
    for (const LockRange range : {LockRange::writes, LockRange::inUse}) {
        SCOPED_TRACE(range == LockRange::writes ? "writes" : "in use");
        EXPECT_EQ(tryFileLock(a.fd(), range, LockKind::shared), 0);
        EXPECT_EQ(tryFileLock(b.fd(), range, LockKind::shared), 0);
        EXPECT_EQ(tryFileLock(c.fd(), range, LockKind::exclusive), EAGAIN);
        // The result is the kind of lock in the way, in fcntl terms: F_RDLCK for the shared locks
        // of a and b, F_WRLCK further down for the exclusive one of c.
        EXPECT_EQ(conflictingFileLock(c.fd(), range, LockKind::exclusive), F_RDLCK);
        EXPECT_EQ(releaseFileLock(a.fd(), range), 0);
        EXPECT_EQ(releaseFileLock(b.fd(), range), 0);
        EXPECT_EQ(tryFileLock(c.fd(), range, LockKind::exclusive), 0);
        EXPECT_EQ(tryFileLock(a.fd(), range, LockKind::shared), EAGAIN);
        EXPECT_EQ(conflictingFileLock(a.fd(), range, LockKind::shared), F_WRLCK);
        EXPECT_EQ(releaseFileLock(c.fd(), range), 0);
    }
}

TEST(FileLocks, TheTwoRangesAreIndependentAndTouchNoData) {
    TempDir dir;
    const std::string path = dir.file("S.RBX");
    const Description a(path), b(path);
    ASSERT_EQ(::write(a.fd(), "abc", 3), 3);
    EXPECT_EQ(tryFileLock(a.fd(), LockRange::writes, LockKind::exclusive), 0);
    EXPECT_EQ(tryFileLock(b.fd(), LockRange::inUse, LockKind::exclusive), 0);
    // Data bytes stay free for anyone.
    struct flock data {};
    data.l_type = F_WRLCK;
    data.l_whence = SEEK_SET;
    data.l_start = 0;
    // This lock is taken through b while a holds the writes range exclusively. It succeeds only if
    // that range lies outside the first 2^40 bytes.
    data.l_len = off_t{1} << 40;  // every byte a file of the store can hold
    EXPECT_EQ(::fcntl(b.fd(), F_OFD_SETLK, &data), 0);
    struct stat info {};
    ASSERT_EQ(::fstat(a.fd(), &info), 0);
    // Locking beyond the end of the file must not make it longer.
    EXPECT_EQ(info.st_size, 3);
}

// Classic process-wide locks vanish when the process closes any descriptor of
// the file; these belong to their description and stay.
TEST(FileLocks, ClosingAnotherDescriptorKeepsTheLock) {
    TempDir dir;
    const std::string path = dir.file("S.RBX");
    const Description holder(path);
    ASSERT_EQ(tryFileLock(holder.fd(), LockRange::writes, LockKind::exclusive), 0);
    { const Description other(path); }
    const Description probe(path);
    EXPECT_EQ(tryFileLock(probe.fd(), LockRange::writes, LockKind::shared), EAGAIN);
}

TEST(FileLocks, WaitingLockGetsTheLockAndGivesNoticeOnce) {
    TempDir dir;
    const std::string path = dir.file("S.RBX");
    { const Description create(path); }
    // The waiter's standard error goes to the holder, which gives the lock
    // back once the notice has come, however slowly either runs.
    int said[2];
    ASSERT_EQ(::pipe2(said, O_CLOEXEC), 0);
    const pid_t child =
        holdUntilNotice(path, LockRange::writes, LockKind::exclusive, said, "waiting for S.RBX\n");
    ASSERT_GT(child, 0);
    const Description waiter(path);
    const int standardError = ::dup(STDERR_FILENO);
    ::dup2(said[1], STDERR_FILENO);
    ::close(said[1]);
    const auto start = std::chrono::steady_clock::now();
    const int result = waitFileLock(waiter.fd(), LockRange::writes, LockKind::exclusive,
                                    "waiting for S.RBX", 100ms);
    const auto waited = std::chrono::steady_clock::now() - start;
    ::dup2(standardError, STDERR_FILENO);  // the pipe's end: the holder reads no more
    ::close(standardError);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the notice was not given exactly once";
    EXPECT_GE(waited, 100ms);
    // No timer or handler of the wait is left behind.
    struct itimerval timer {};
    ::getitimer(ITIMER_REAL, &timer);
    EXPECT_EQ(timer.it_value.tv_sec + timer.it_value.tv_usec, 0);
}

TEST(FileLocks, HeldSignalEndsTheWait) {
    TempDir dir;
    const std::string path = dir.file("S.RBX");
    { const Description create(path); }
    const pid_t child = holdInChild(path, LockRange::writes, LockKind::exclusive, 60000);
    ASSERT_GT(child, 0);
    held_signals::install();
    held_signals::beginHold();
    ::raise(SIGTERM);
    const Description waiter(path);
    const int result = waitFileLock(waiter.fd(), LockRange::writes, LockKind::exclusive, "");
    const int kept = held_signals::take();
    held_signals::endHold();
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(result, EINTR);
    EXPECT_EQ(kept, SIGTERM);
    EXPECT_EQ(tryFileLock(waiter.fd(), LockRange::writes, LockKind::exclusive), 0);
}

}  // namespace
}  // namespace kavri
