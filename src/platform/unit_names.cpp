// Names of units: the console device and the existence inquiry.

#include <sys/stat.h>

#include <string>

#include "common/text.h"
#include "platform/io_unit.h"

namespace kavri {

bool isConsoleName(std::string_view name) {
    const std::string_view trimmed = trimRight(name);
    if (trimmed.size() != 3) return false;
    std::string upper(trimmed);
    UPPERC(upper);
    return upper == "CON";
}

bool fileExists(std::string_view name) {
    if (isConsoleName(name)) return true;
    const std::string path(trimRight(name));
    if (path.empty()) return false;
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

}  // namespace kavri
