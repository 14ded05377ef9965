/*
 * Creates a uniquely named directory under the system's temporary folder and removes it, contents
 * included, on destruction, ignoring errors there.
 */
#include "fuzz/work_directory.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace kavri::fuzz {

WorkDirectory::WorkDirectory(std::string_view target) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("kavri-fuzz-" + std::string(target) + "-XXXXXX"))
            .string();
    // mkdtemp replaces the six X's in place, so pattern holds the real name only after this call.
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
}

WorkDirectory::~WorkDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string WorkDirectory::file(std::string_view name) const {
    return (path_ / name).string();
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace kavri::fuzz
