// Whether an open descriptor still is the file a path names (same device and
// inode, links followed): a file replaced by a rename is no longer.
#pragma once

#include <string>

namespace kavri {

bool descriptorNamedBy(int fd, const std::string& path);

}  // namespace kavri
