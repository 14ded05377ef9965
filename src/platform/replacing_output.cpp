/*
 * Writes new contents beside a target and puts them in place with one rename, so that the target's
 * name leads to the old file or the new one. Three ways in share prepare, which follows links and
 * picks the mode: ReplacingOutput writes through a descriptor, ReplacingPath lends a name in a
 * private folder, and replaceFile takes a file already written. Each then sets the mode,
 * synchronises and closes the file, and ends in renameOver, the one step that changes the target.
 */
#include "platform/replacing_output.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

namespace kavri {

namespace {

// Links followed this many times at most, as the system does.
constexpr int kMostLinks = 40;

// The file a path names once every symbolic link on its last part is
// followed (the path itself when it is no link, also when nothing is there).
std::string followLinks(std::string path, int& error) {
    for (int k = 0; k < kMostLinks; ++k) {
        struct stat st {};
        // A failing lstat is no error here: the target may not exist yet, and the path is then
        // used as it stands.
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            return path;
        }
        std::vector<char> link(PATH_MAX + 1);
        const ssize_t n = ::readlink(path.c_str(), link.data(), PATH_MAX);
        if (n < 0) {
            error = errno;
            return path;
        }
        const std::string to(link.data(), static_cast<std::size_t>(n));
        const std::size_t slash = path.rfind('/');
        // A relative link counts from the folder the link is in: /a/b pointing to c/d becomes
        // /a/c/d, while an absolute one replaces the whole path.
        path =
            to.front() == '/' || slash == std::string::npos ? to : path.substr(0, slash + 1) + to;
    }
    error = ELOOP;
    return path;
}

std::string folderOf(const std::string& path) {
    // "a/b/x" gives "a/b", "/x" gives "/" and "x" gives ".".
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Where the temporary goes, with the target's links followed; the mode the
// new file gets. A target that is a folder is refused at once.
std::string prepare(const std::string& path, int& mode, int& error) {
    const std::string target = followLinks(path, error);
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            error = EISDIR;
        }
        mode = static_cast<int>(st.st_mode & 07777);
    } else {
        // The umask can only be read by setting it, so it is set to 0 and put back at once. With a
        // mask of 022 the mode becomes 0666 & ~022 = 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = static_cast<int>(0666 & ~mask);
    }
    return target;
}

std::string pattern(const std::string& target) {
    const std::string folder = folderOf(target);
    // The root is left out so that its slash is not doubled: /x gives /.x.XXXXXX. The temporary
    // shares the target's folder because rename does not work across file systems.
    return (folder == "/" ? "" : folder) + "/." + nameOf(target) + ".XXXXXX";
}

// EINVAL: a file or folder that cannot be synchronised (it is complete).
bool synced(int fd) {
    return ::fsync(fd) == 0 || errno == EINVAL;
}

// After the rename: the folder's entry to the disk, where the file system
// allows (the file is in place either way).
void syncFolder(const std::string& target) {
    const int fd = ::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

int renameOver(const std::string& temporary, const std::string& target) {
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        return errno;
    }
    syncFolder(target);
    return 0;
}

bool writeAll(int fd, std::string_view bytes, int& error) {
    while (!bytes.empty()) {
        // A write may take only part of the bytes, so the loop goes on with the rest. A count of 0
        // sets no errno, hence EIO below.
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            error = n < 0 ? errno : EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// A copy of the target at `copy` (none when there is no target).
int copyTo(const std::string& target, const std::string& copy) {
    const int from = ::open(target.c_str(), O_RDONLY);
    if (from < 0) {
        return errno == ENOENT ? 0 : errno;
    }
    // O_EXCL refuses a name that exists already. The mode is narrow because commit sets the final
    // one.
    const int to = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (to < 0) {
        const int error = errno;
        ::close(from);
        return error;
    }
    std::vector<char> block(1 << 16);
    int error = 0;
    for (;;) {
        const ssize_t n = ::read(from, block.data(), block.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            error = errno;
        }
        // Testing n first keeps -1 from being cast to a size. Leaving the loop with error still 0
        // means the end of the file was reached.
        if (n <= 0 ||
            !writeAll(to, std::string_view(block.data(), static_cast<std::size_t>(n)), error)) {
            break;
        }
    }
    ::close(from);
    // A close can report a write that failed late; it counts only when nothing failed before.
    if (::close(to) != 0 && error == 0) {
        error = errno;
    }
    return error;
}

// Removes the folder and what a library left in it.
void removeFolder(const std::string& folder) {
    // The folder is emptied first because rmdir removes only an empty one.
    if (DIR* d = ::opendir(folder.c_str())) {
        while (const dirent* e = ::readdir(d)) {
            const std::string name = e->d_name;
            if (name != "." && name != "..") {
                ::unlink((folder + "/" + name).c_str());
            }
        }
        ::closedir(d);
    }
    ::rmdir(folder.c_str());
}

}  // namespace

// --- ReplacingOutput --------------------------------------------------------

ReplacingOutput::ReplacingOutput(std::string path) {
    target_ = prepare(path, mode_, createError_);
    if (createError_ != 0) {
        error_ = createError_;
        return;
    }
    std::string name = pattern(target_);
    // mkstemp fills in the X's inside name itself. temporary_ is set only after it succeeds, so
    // the destructor unlinks no file that was not made here.
    fd_ = ::mkstemp(name.data());
    if (fd_ < 0) {
        createError_ = error_ = errno;
        return;
    }
    temporary_ = name;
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
    // After the first failure later writes do nothing, so error_ keeps the first errno until
    // commit returns it.
    if (error_ == 0 && fd_ >= 0) {
        writeAll(fd_, bytes, error_);
    }
    return error_ == 0;
}

int ReplacingOutput::commit() {
    if (fd_ < 0) {
        return error_ != 0 ? error_ : EBADF;
    }
    // The mode is set before the sync, so that it reaches the disk along with the contents.
    if (error_ == 0 && ::fchmod(fd_, static_cast<mode_t>(mode_)) != 0) {
        error_ = errno;
    }
    if (error_ == 0 && !synced(fd_)) {
        error_ = errno;
    }
    const int fd = fd_;
    // Cleared before the close, so that the destructor does not close the descriptor again; a
    // second commit after a success returns EBADF.
    fd_ = -1;
    if (::close(fd) != 0 && error_ == 0) {
        error_ = errno;
    }
    if (error_ == 0) {
        error_ = renameOver(temporary_, target_);
    }
    if (error_ == 0) {
        // An empty name tells the destructor that nothing is left to remove. After a failure the
        // name stays and the destructor unlinks the file.
        temporary_.clear();
    }
    return error_;
}

// --- ReplacingPath ----------------------------------------------------------

ReplacingPath::ReplacingPath(std::string path, bool fromTarget) {
    target_ = prepare(path, mode_, createError_);
    if (createError_ != 0) {
        return;
    }
    std::string name = pattern(target_);
    if (::mkdtemp(name.data()) == nullptr) {
        createError_ = errno;
        return;
    }
    folder_ = name;
    temporary_ = folder_ + "/" + nameOf(target_);
    if (fromTarget) {
        // folder_ is already set, so the destructor also clears away a copy that failed halfway.
        createError_ = copyTo(target_, temporary_);
    }
}

ReplacingPath::~ReplacingPath() {
    if (!committed_ && !folder_.empty()) {
        removeFolder(folder_);
    }
}

int ReplacingPath::commit() {
    if (createError_ != 0) {
        return createError_;
    }
    // The descriptor serves only fchmod and fsync, so reading is enough. If the caller never
    // created the file, this returns ENOENT and the target is untouched.
    const int fd = ::open(temporary_.c_str(), O_RDONLY);
    if (fd < 0) {
        return errno;
    }
    int error = 0;
    if (::fchmod(fd, static_cast<mode_t>(mode_)) != 0 || !synced(fd)) {
        error = errno;
    }
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    if (error == 0) {
        error = renameOver(temporary_, target_);
    }
    if (error == 0) {
        committed_ = true;
        // Removed here because the destructor skips the folder once committed_ is set; after a
        // failed commit it stays until destruction.
        removeFolder(folder_);
    }
    return error;
}

// --- a file written elsewhere ----------------------------------------------

int replaceFile(const std::string& temporary, const std::string& target) {
    int mode = 0;
    int error = 0;
    const std::string resolved = prepare(target, mode, error);
    if (error != 0) {
        return error;
    }
    const int fd = ::open(temporary.c_str(), O_RDONLY);
    if (fd < 0) {
        return errno;
    }
    if (::fchmod(fd, static_cast<mode_t>(mode)) != 0 || !synced(fd)) {
        error = errno;
    }
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    return error != 0 ? error : renameOver(temporary, resolved);
}

}  // namespace kavri
