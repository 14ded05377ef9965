// The file system asked and changed through std::filesystem and a file
// stream; a path's own members and a string stream ask nothing of it.
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

bool make(const fs::path& dir, const fs::path& to) {
    std::error_code error;
    if (std::filesystem::exists(dir, error)) return dir.parent_path().empty();
    std::filesystem::create_directories(dir, error);
    fs::rename(dir, to, error);
    std::ostringstream text;
    std::ofstream(to / "made") << dir;
    return !error;
}
