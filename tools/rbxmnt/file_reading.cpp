#include "rbxmnt/file_reading.h"

#include "rbxmnt/database_name.h"
#include "rbxmnt/errors.h"

namespace kavri::rbxmnt {

NamedImage readNamedFile(std::string_view name) {
    const DatabaseName resolved = resolveDatabaseName(name);
    if (!resolved.exists) {
        throw CommandError(resolved.path + ": no such file");
    }
    std::string error;
    std::optional<FileImage> image = FileImage::load(resolved.path, error);
    if (!image) {
        throw CommandError(resolved.path + ": " + error);
    }
    return {resolved.path, std::move(*image)};
}

std::string shown(std::string_view text) {
    std::string out;
    for (const char c : text) {
        out.push_back(c >= ' ' && c <= '~' ? c : '?');
    }
    out.erase(out.find_last_not_of(' ') + 1);
    return out;
}

}  // namespace kavri::rbxmnt
