// An output file written whole or not at all: the bytes go to a temporary
// file beside it (".NAME.XXXXXX", with the mode a new file would get), which
// is made durable and renamed over the name only when every write succeeded.
// Failures are errno values, for the caller's own message.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kavri {

class ReplacingOutput {
  public:
    explicit ReplacingOutput(std::string path);
    ~ReplacingOutput();  // removes the temporary file unless committed
    ReplacingOutput(const ReplacingOutput&) = delete;
    ReplacingOutput& operator=(const ReplacingOutput&) = delete;

    // The errno of creating the temporary file, 0 when it was created.
    int createError() const { return createError_; }
    // False once any write (or the creation) has failed.
    bool write(std::string_view bytes);
    // Flushes, closes and renames: 0, or the errno of the first failure of
    // the file's whole life (the temporary file is then removed).
    int commit();

  private:
    std::string path_;
    std::string temporary_;
    int fd_ = -1;
    int createError_ = 0;
    int error_ = 0;
};

}  // namespace kavri
