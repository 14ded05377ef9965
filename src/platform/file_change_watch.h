// Whether anything changed an open file since a chosen moment, as the
// kernel reports it (inotify on the file's inode): every write to the file
// by any process of this machine, through any descriptor or path, is queued
// here before that write returns. Trusted only on local file systems, where
// every change goes through this kernel; elsewhere (a network file system,
// whose other clients write past it) nothing is watched.
#pragma once

namespace kavri {

class FileChangeWatch {
  public:
    // Watches the file open as fd. watching() is false when the file lies
    // on a file system not known to be local, or inotify cannot be set up.
    explicit FileChangeWatch(int fd);
    ~FileChangeWatch();
    FileChangeWatch(const FileChangeWatch&) = delete;
    FileChangeWatch& operator=(const FileChangeWatch&) = delete;

    bool watching() const { return queue_ >= 0; }

    // Takes every event queued so far. True when each was a write of the
    // file's contents (or there was none); false for anything else (its
    // attributes changed, it was moved or removed, events were lost) or a
    // failure, after which nothing is watched any more.
    bool settle();

    // True when nothing happened to the file since the last settle() (or
    // since the watch began); events are left queued.
    bool unchanged();

  private:
    void stop();

    int queue_ = -1;  // the inotify descriptor
};

}  // namespace kavri
