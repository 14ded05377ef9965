/*
 * Puts a finished temporary file in the target's place in a fixed order: follow a link, copy the
 * permissions, sync the data, rename, sync the directory.
 */
#include "rbxmnt/safe_replace.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "rbxmnt/errors.h"

namespace kavri::rbxmnt {

namespace fs = std::filesystem;

namespace {

// Flushes a file or directory to the disk; false when that fails.
bool syncPath(const fs::path& path, bool directory) {
    const int fd = ::open(path.c_str(), directory ? O_RDONLY | O_DIRECTORY : O_RDONLY);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    // The close stands first so that the descriptor is released even when the sync failed.
    return ::close(fd) == 0 && synced;
}

}  // namespace

void replaceDurably(const std::string& temporary, const std::string& target) {
    std::error_code error;
    fs::path destination = target;
    // Renaming onto the link would replace the link itself and leave the file it names untouched.
    if (fs::is_symlink(destination, error)) {
        destination = fs::canonical(destination, error);
        if (error) throw CommandError(target + ": the link cannot be followed");
    }
    const fs::perms mode = fs::status(destination, error).permissions();
    if (!error) fs::permissions(temporary, mode, error);
    if (error) throw CommandError(temporary + ": cannot take the permissions of " + target);
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // an incomplete file.
    if (!syncPath(temporary, false)) throw CommandError(temporary + ": cannot be written out");
    fs::rename(temporary, destination, error);
    if (error) throw CommandError(temporary + ": cannot be renamed to " + target);
    // The rename itself is durable once the directory is.
    syncPath(destination.parent_path().empty() ? fs::path(".") : destination.parent_path(), true);
}

}  // namespace kavri::rbxmnt
