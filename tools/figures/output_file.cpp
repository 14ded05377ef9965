#include "figures/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace kavri::figures {

namespace {

std::runtime_error failure(const std::string& path, int error) {
    return std::runtime_error("cannot write " + path + ": " + std::strerror(error));
}

}  // namespace

OutputFile::OutputFile(std::string path) : path_(std::move(path)) {
    const std::size_t slash = path_.rfind('/');
    const std::string dir = slash == std::string::npos ? "" : path_.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path_ : path_.substr(slash + 1);
    std::string pattern = dir + "." + base + ".tmp-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    fd_ = mkstemp(name.data());
    if (fd_ < 0) {
        throw failure(path_, errno);
    }
    temporary_ = name.data();
    // The mode a newly created file would get.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd_, 0666 & ~mask);
}

OutputFile::~OutputFile() {
    if (fd_ >= 0) {
        close(fd_);
    }
    if (!temporary_.empty()) {
        unlink(temporary_.c_str());
    }
}

bool OutputFile::write(const void* data, std::size_t length) {
    const auto* p = static_cast<const char*>(data);
    while (length > 0 && error_ == 0) {
        const ssize_t n = ::write(fd_, p, length);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            error_ = n < 0 ? errno : EIO;
            break;
        }
        p += n;
        length -= static_cast<std::size_t>(n);
    }
    return error_ == 0;
}

void OutputFile::commit() {
    if (error_ == 0 && fsync(fd_) != 0 && errno != EINVAL) {
        error_ = errno;
    }
    const int fd = fd_;
    fd_ = -1;
    if (close(fd) != 0 && error_ == 0) {
        error_ = errno;
    }
    if (error_ == 0 && std::rename(temporary_.c_str(), path_.c_str()) != 0) {
        error_ = errno;
    }
    if (error_ != 0) {
        throw failure(path_, error_);
    }
    temporary_.clear();
}

void writeWholeFile(const std::string& path, const std::string& text) {
    OutputFile out(path);
    out.write(text.data(), text.size());
    out.commit();
}

}  // namespace kavri::figures
