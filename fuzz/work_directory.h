// A target's private directory for the files of its runs, made at first use
// and removed at exit; and reading a file back whole.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kavri::fuzz {

class WorkDirectory {
  public:
    // A fresh directory named after the target.
    explicit WorkDirectory(std::string_view target);
    ~WorkDirectory();
    WorkDirectory(const WorkDirectory&) = delete;
    WorkDirectory& operator=(const WorkDirectory&) = delete;

    std::string file(std::string_view name) const;

  private:
    std::filesystem::path path_;
};

// The whole file, byte for byte; empty when it cannot be read.
std::string readFile(const std::string& path);

}  // namespace kavri::fuzz
