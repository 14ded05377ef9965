// Whether some process waits for a lock on a file: a blocked waiter ("->")
// on the file's inode in /proc/locks. Tests use it to know that a child
// program has reached its wait.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace kavri::test {

inline bool lockWaitedFor(const std::filesystem::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return false;
    const std::string inode = ":" + std::to_string(info.st_ino) + " ";
    std::ifstream locks("/proc/locks");
    std::string line;
    while (std::getline(locks, line)) {
        if (line.find("->") != std::string::npos && line.find(inode) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace kavri::test
