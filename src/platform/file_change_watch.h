// Whether anything changed an open file since a chosen moment, as the
// kernel reports it (inotify on the file's inode): every write to the file
// by any process of this machine, through any descriptor or path, is queued
// here before that write returns. Trusted only on ext4 and tmpfs, where
// every change goes through this kernel and reaches the file's one inode;
// elsewhere nothing is watched: a network file system, whose other clients
// write past it, and overlayfs, where writes through the upper or lower
// directory reach another inode. What the watch does not see at all: a
// change through a shared writable memory map of the file (no event is
// queued for stores into mapped pages), and a change made on another
// machine.
#pragma once

#include <string>

namespace kavri {

class FileChangeWatch {
  public:
    // Watches the file open as fd (opened by path), from now on.
    // watching() is false when the file lies on a file system not known to
    // be local, or inotify cannot be set up.
    FileChangeWatch(int fd, const std::string& path);
    ~FileChangeWatch();
    FileChangeWatch(const FileChangeWatch&) = delete;
    FileChangeWatch& operator=(const FileChangeWatch&) = delete;

    bool watching() const { return queue_ >= 0; }

    // True when nothing happened to the file since the watch began or
    // since the last take(); the events are left queued.
    bool unchanged();

    // Takes every event queued so far. True when each was a write of the
    // file's contents (or there was none); false for anything else (its
    // attributes changed, it was moved or removed, events were lost) or a
    // failure, after which nothing is watched any more.
    bool take();

    // Writes of the contents are not reported from now on (the caller's
    // own, while nobody else can write), until reportWrites(). Other
    // changes still are. False when the watch failed, which ends it.
    bool ignoreWrites();
    bool reportWrites();

  private:
    bool watchFor(unsigned events);
    void stop();

    int queue_ = -1;  // the inotify descriptor
    int watch_ = -1;  // the file's watch in it
    std::string path_;
    std::string self_;
};

}  // namespace kavri
