// A file made unwritable for this process and writable again, for tests of
// what a program does with a file it cannot write: read-only permissions,
// and for root, who writes through them, the file system's immutable flag.
#pragma once

#include <filesystem>

namespace kavri::test {

// False when the flag cannot be set (a file system without it).
bool setWritable(const std::filesystem::path& file, bool writable);

}  // namespace kavri::test
