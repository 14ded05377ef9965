// Whether an open descriptor still is the file a path names (same device and
// inode, links followed): a file replaced by a rename is no longer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kavri {

// The device and inode of a file: fixed for an open descriptor.
struct FileIdentity {
    uint64_t device = 0;
    uint64_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

// The file a path names (links followed), with its size in bytes.
struct NamedFile {
    FileIdentity identity;
    int64_t size = 0;
};

bool descriptorNamedBy(int fd, const std::string& path);

// The identity of the open descriptor's file; nullopt when it cannot be
// looked at.
std::optional<FileIdentity> identityOf(int fd);

// The file the path names now; nullopt when it names none that can be
// looked at.
std::optional<NamedFile> fileNamedBy(const std::string& path);

}  // namespace kavri
