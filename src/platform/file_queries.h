// Questions about the file system that change nothing: whether a name names
// a file (or a directory, or anything at all, a dangling link too), the
// names a directory holds, and a path made absolute. A question the system
// cannot answer is answered no.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kavri {

// Something exists at p, links followed.
bool pathExists(const std::filesystem::path& p);

// p names something, a link that leads nowhere too.
bool namesAnything(const std::filesystem::path& p);

bool isDirectory(const std::filesystem::path& p);

bool isRegularFile(const std::filesystem::path& p);

// The names of the entries of dir, in the order the system gives them;
// none when it cannot be read.
std::vector<std::string> directoryNames(const std::filesystem::path& dir);

// p made absolute against the working directory; nothing when that fails.
std::optional<std::filesystem::path> absolutePath(const std::filesystem::path& p);

}  // namespace kavri
