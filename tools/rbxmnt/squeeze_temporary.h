// The file a squeeze writes beside the one it replaces, named
// RBXMNT-<pid>-<n>.TMP. It holds the shared in-use lock on a descriptor of
// its own from the moment it has a name (made unnamed and linked in where
// the file system allows) until it is renamed or removed, so that a file of
// that name which no process holds was left by a squeeze that was killed:
// the next squeeze in that directory removes it.
#pragma once

#include <string>
#include <vector>

#include "platform/file_descriptor.h"

namespace kavri::rbxmnt {

class SqueezeTemporary {
  public:
    // An empty file beside path. Throws CommandError.
    explicit SqueezeTemporary(const std::string& beside);
    // Removes the file unless it was renamed.
    ~SqueezeTemporary();
    SqueezeTemporary(const SqueezeTemporary&) = delete;
    SqueezeTemporary& operator=(const SqueezeTemporary&) = delete;

    // Upper case with a period, so that the library opens it as it stands.
    const std::string& path() const { return path_; }
    // It was renamed over the file it replaces: nothing to remove.
    void renamed() { renamed_ = true; }

  private:
    bool linkUnnamed(const std::string& directory);
    void createNamed(const std::string& directory);

    std::string path_;
    FileDescriptor file_;
    bool renamed_ = false;
};

// Removes the temporaries that no process holds beside path; their names.
std::vector<std::string> removeStaleTemporaries(const std::string& beside);

}  // namespace kavri::rbxmnt
