/*
 * Asks the system through the error_code overloads, so a failed query comes back as a plain result
 * instead of a thrown filesystem_error.
 */
#include "platform/file_queries.h"

#include <system_error>

namespace kavri {

bool pathExists(const std::filesystem::path& p) {
    std::error_code error;
    return std::filesystem::exists(p, error);
}

bool namesAnything(const std::filesystem::path& p) {
    std::error_code error;
    // symlink_status looks at the link itself, so a dangling link counts; a failed lookup gives a
    // status that exists takes as false.
    return std::filesystem::exists(std::filesystem::symlink_status(p, error));
}

bool isDirectory(const std::filesystem::path& p) {
    std::error_code error;
    return std::filesystem::is_directory(p, error);
}

bool isRegularFile(const std::filesystem::path& p) {
    std::error_code error;
    return std::filesystem::is_regular_file(p, error);
}

std::vector<std::string> directoryNames(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    std::error_code error;
    // An error while stepping ends the loop, and the names gathered until then are still returned.
    for (std::filesystem::directory_iterator it(dir, error), end; !error && it != end;
         it.increment(error)) {
        names.push_back(it->path().filename().string());
    }
    return names;
}

std::optional<std::filesystem::path> absolutePath(const std::filesystem::path& p) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(p, error);
    if (error) return std::nullopt;
    return absolute;
}

}  // namespace kavri
