// An output file written whole or not at all: the bytes go to a temporary
// file beside it, which is renamed over the name at the end.
#pragma once

#include <cstddef>
#include <string>

#include "platform/replacing_output.h"

namespace kavri::figures {

class OutputFile {
  public:
    // Throws std::runtime_error with the system's reason.
    explicit OutputFile(std::string path);

    bool write(const void* data, std::size_t length);
    // Flushes, closes and renames; throws when any step or an earlier write failed.
    void commit();

  private:
    std::string path_;
    ReplacingOutput file_;
};

// The whole text as the file.
void writeWholeFile(const std::string& path, const std::string& text);

}  // namespace kavri::figures
