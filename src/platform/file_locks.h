// Advisory locks that let several processes share one database file. They
// are open-file-description record locks (a process keeps them when it closes
// another descriptor of the same file) on single bytes far beyond the end of
// any real file, so that no byte of data is ever locked or touched:
// - the write range: held exclusively while a process changes the file, and
//   shared while one reads it, so that no reader sees a write half done;
// - the in-use range: held shared by every open of the file, and exclusively
//   by whatever replaces the file (a squeeze), which must find no other user.
// Locks on a network file system work only as far as its server supports them.
#pragma once

#include <chrono>
#include <string>

namespace kavri {

enum class LockRange { writes, inUse };
enum class LockKind { shared, exclusive };

// How long a waiting lock waits before it says so on standard error.
inline constexpr std::chrono::milliseconds kLockNoticeAfter{3000};

// Takes the lock on the range of the open file fd without waiting, or turns
// the lock this description holds there into the kind asked for. Returns 0,
// or the errno of the failure: EAGAIN when another description holds a lock
// that conflicts.
int tryFileLock(int fd, LockRange range, LockKind kind);

// Takes the lock, waiting as long as another description holds a conflicting
// one. When the wait lasts longer than noticeAfter, the line notice (when not
// empty) is written once to standard error. A signal that arrives while the
// process holds signals back (platform/held_signals.h) ends the wait: the
// result is then EINTR and no lock is taken. Returns 0 or the errno.
int waitFileLock(int fd, LockRange range, LockKind kind, const std::string& notice,
                 std::chrono::milliseconds noticeAfter = kLockNoticeAfter);

// Gives the range back; a range this description does not hold is no error.
int releaseFileLock(int fd, LockRange range);

// The lock some other description holds on the range, as F_OFD_GETLK reports
// it: F_UNLCK when none conflicts with the kind asked for, else F_RDLCK or
// F_WRLCK. For tests and diagnostics.
int conflictingFileLock(int fd, LockRange range, LockKind kind);

}  // namespace kavri
