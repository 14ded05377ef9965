// Reads a file: one include and one call of the system outside the platform.
#include <sys/stat.h>

#include <string>

bool present(const std::string& path) {
    struct stat s {};
    // ::stat(path) in a comment is no call.
    return ::stat(path.c_str(), &s) == 0 && path.size() > 0;
}
