// An output file written whole or not at all: the bytes go to a temporary
// file beside it, which is renamed over the name at the end.
#pragma once

#include <string>

namespace kavri::figures {

class OutputFile {
  public:
    // Throws std::runtime_error with the system's reason.
    explicit OutputFile(std::string path);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    bool write(const void* data, std::size_t length);
    // Flushes, closes and renames; throws when any step or an earlier write failed.
    void commit();

  private:
    std::string path_;
    std::string temporary_;
    int fd_ = -1;
    int error_ = 0;
};

// The whole text as the file.
void writeWholeFile(const std::string& path, const std::string& text);

}  // namespace kavri::figures
