/*
 * Opens a file as a binary stream, clearing errno first so that a failure reports no stale number.
 */
#include "platform/input_file.h"

#include <cerrno>
#include <fstream>

namespace kavri {

std::unique_ptr<std::istream> openInputFile(const std::string& path, int& error) {
    errno = 0;
    auto in = std::make_unique<std::ifstream>(path, std::ios::binary);
    if (!*in) {
        error = errno;
        return nullptr;
    }
    error = 0;
    return in;
}

}  // namespace kavri
