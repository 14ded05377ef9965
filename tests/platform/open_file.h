// One open file description of a file, closed with the object. Locks
// conflict between two of them even inside one process.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <string>

namespace kavri::test {

class OpenFile {
  public:
    explicit OpenFile(const std::string& path, int flags = O_RDWR | O_CREAT)
        : fd_(::open(path.c_str(), flags, 0644)) {}
    ~OpenFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int fd() const { return fd_; }

  private:
    int fd_;
};

}  // namespace kavri::test
