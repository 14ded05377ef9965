// A file opened for reading as a stream of bytes, for readers that go
// through it front to back.
#pragma once

#include <istream>
#include <memory>
#include <string>

namespace kavri {

// The file at path, open for reading; nothing when it cannot be opened, with
// the system's error number in error.
std::unique_ptr<std::istream> openInputFile(const std::string& path, int& error);

}  // namespace kavri
