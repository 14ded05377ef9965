/*
 * Gathers output in a temporary file, so the target keeps its old content until the rename in
 * commit(). The first errno stays in error_: later writes do nothing, and commit() then skips sync
 * and rename but still closes. The destructor unlinks whatever temporary_ still names.
 */
#include "platform/replacing_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

namespace kavri {

ReplacingOutput::ReplacingOutput(std::string path) : path_(std::move(path)) {
    // A rename cannot cross file systems, so the directory part is kept: out/a.txt gives
    // out/.a.txt.XXXXXX.
    const std::size_t slash = path_.rfind('/');
    const std::string dir = slash == std::string::npos ? "" : path_.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path_ : path_.substr(slash + 1);
    const std::string pattern = dir + "." + base + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    fd_ = ::mkstemp(name.data());
    if (fd_ < 0) {
        createError_ = error_ = errno;
        return;
    }
    temporary_ = name.data();
    // The mode a newly created file would get from the process's umask.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // mkstemp gives access to the owner alone; with a umask of 022 this sets 0666 & ~022 = 0644.
    if (::fchmod(fd_, 0666 & ~mask) != 0) {
        error_ = errno;
    }
}

ReplacingOutput::~ReplacingOutput() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
    }
}

bool ReplacingOutput::write(std::string_view bytes) {
    while (!bytes.empty() && error_ == 0) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            error_ = n < 0 ? errno : EIO;
            break;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return error_ == 0;
}

int ReplacingOutput::commit() {
    if (fd_ < 0) {
        return error_ != 0 ? error_ : EBADF;
    }
    // EINVAL: a file that cannot be synchronised (it is still complete).
    if (error_ == 0 && ::fsync(fd_) != 0 && errno != EINVAL) {
        error_ = errno;
    }
    const int fd = fd_;
    // Cleared before the close, even one that fails, so the destructor cannot close the same
    // number again.
    fd_ = -1;
    if (::close(fd) != 0 && error_ == 0) {
        error_ = errno;
    }
    if (error_ == 0 && std::rename(temporary_.c_str(), path_.c_str()) != 0) {
        error_ = errno;
    }
    if (error_ == 0) {
        // An empty name tells the destructor that nothing is left to unlink.
        temporary_.clear();
    }
    return error_;
}

}  // namespace kavri
