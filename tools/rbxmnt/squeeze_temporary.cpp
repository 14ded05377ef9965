#include "rbxmnt/squeeze_temporary.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <regex>

#include "platform/file_descriptor.h"
#include "platform/file_locks.h"
#include "platform/file_queries.h"
#include "platform/rollback_journal.h"
#include "rbxmnt/errors.h"

namespace kavri::rbxmnt {

namespace fs = std::filesystem;

namespace {

constexpr unsigned kMode = 0600;  // until it takes the permissions of the file it replaces
constexpr int kMaxTries = 1000;

// A bare "data.rbx" has an empty parent, which open and the directory iterator would refuse, so it
// becomes ".".
std::string directoryOf(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

std::string nameFor(const std::string& directory, int n) {
    return (fs::path(directory) /
            ("RBXMNT-" + std::to_string(processNumber()) + "-" + std::to_string(n) + ".TMP"))
        .string();
}

}  // namespace

SqueezeTemporary::SqueezeTemporary(const std::string& beside) {
    const std::string directory = directoryOf(beside);
    if (!linkUnnamed(directory)) createNamed(directory);
}

// An unnamed file, locked, then given its name: it is never seen unlocked.
bool SqueezeTemporary::linkUnnamed(const std::string& directory) {
    int error = 0;
    file_ = FileDescriptor::unnamedIn(directory, kMode, error);
    if (!file_.isOpen()) return false;
    if (tryFileLock(file_.fd(), LockRange::inUse, LockKind::shared) == 0) {
        for (int n = 1; n <= kMaxTries; ++n) {
            const std::string name = nameFor(directory, n);
            const int linked = file_.linkAs(name);
            if (linked == 0) {
                path_ = name;
                return true;
            }
            if (linked != EEXIST) break;
        }
    }
    file_.close();
    return false;
}

// A named file, locked once made; a cleaner that took it first may have
// removed it, and then the next name is tried.
void SqueezeTemporary::createNamed(const std::string& directory) {
    for (int n = 1; n <= kMaxTries; ++n) {
        const std::string name = nameFor(directory, n);
        int error = 0;
        file_ = FileDescriptor::createNew(name, kMode, error);
        if (!file_.isOpen()) {
            if (error == EEXIST) continue;
            throw CommandError(name + ": cannot be created (" + std::strerror(error) + ")");
        }
        if (tryFileLock(file_.fd(), LockRange::inUse, LockKind::shared) == 0 &&
            file_.isEntry(name)) {
            path_ = name;
            return;
        }
        file_.close();
    }
    throw CommandError(directory + ": no name for a temporary file is free");
}

// The journal of the copy's stores is finished once the copy is closed,
// and no other program uses the copy.
SqueezeTemporary::~SqueezeTemporary() {
    if (path_.empty()) return;
    removeFileName(journalPathOf(path_));
    if (!renamed_) removeFileName(path_);
}

std::vector<std::string> removeStaleTemporaries(const std::string& beside) {
    static const std::regex temporary("RBXMNT-[0-9]+-[0-9]+\\.TMP");
    std::vector<std::string> removed;
    const std::string directory = directoryOf(beside);
    for (const std::string& leaf : directoryNames(directory)) {
        if (!std::regex_match(leaf, temporary)) continue;
        const std::string name = (fs::path(directory) / leaf).string();
        int openError = 0;
        const FileDescriptor file =
            FileDescriptor::open(name, FileDescriptor::Access::readWrite, openError, true);
        if (!file.isOpen()) continue;
        // Held exclusively, it cannot be taken by a squeeze that is making it.
        if (tryFileLock(file.fd(), LockRange::inUse, LockKind::exclusive) == 0 &&
            file.isEntry(name) && removeFileName(name)) {
            removed.push_back(name);
        }
    }
    return removed;
}

}  // namespace kavri::rbxmnt
