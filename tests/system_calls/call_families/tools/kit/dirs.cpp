// The file system asked and changed through std::filesystem; a path's own
// members ask nothing of it.
#include <filesystem>

namespace fs = std::filesystem;

bool make(const fs::path& dir, const fs::path& to) {
    std::error_code error;
    if (std::filesystem::exists(dir, error)) return dir.parent_path().empty();
    std::filesystem::create_directories(dir, error);
    fs::rename(dir, to, error);
    return !error;
}
