// The file system changed through std::filesystem; a query is no change.
#include <filesystem>

namespace fs = std::filesystem;

bool make(const fs::path& dir, const fs::path& to) {
    std::error_code error;
    if (std::filesystem::exists(dir, error)) return true;
    std::filesystem::create_directories(dir, error);
    fs::rename(dir, to, error);
    return !error;
}
