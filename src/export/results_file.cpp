#include "export/results_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>

namespace kavri {

namespace {

std::string reason(int error) {
    return std::strerror(error);
}

// Writes all of text to the descriptor; the errno of a failure, else 0.
int writeAll(int fd, std::string_view text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

}  // namespace

std::string ResultsFile::write(const RunFacts& run) const {
    const std::filesystem::path target(path_);
    std::filesystem::path dir = target.parent_path();
    if (dir.empty()) dir = ".";
    std::string temp = (dir / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return "cannot create a file in " + dir.string() + ": " + reason(errno);
    // The mode a new file gets from the process's umask, as any other output.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    int error = ::fchmod(fd, 0666 & ~mask) != 0 ? errno : 0;
    if (error == 0) {
        writeResultsDocument(run, basins_, [fd, &error](std::string_view piece) {
            error = writeAll(fd, piece);
            return error == 0;
        });
    }
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && std::rename(temp.c_str(), path_.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temp.c_str());
        return reason(error);
    }
    return {};
}

}  // namespace kavri
