// An output file written under a temporary name in the same folder and
// renamed over its own name only when it is complete, so that a failure
// leaves no half-written file and an earlier file of that name intact.
#pragma once

#include <filesystem>

namespace kavri::basin {

class ReplacingFile {
  public:
    // The temporary name keeps the target's extension (GIS drivers go by it).
    explicit ReplacingFile(std::filesystem::path target);
    ~ReplacingFile();  // removes the temporary file unless committed
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    const std::filesystem::path& temporary() const { return temporary_; }
    // Renames the temporary file to the target. Throws BasinError.
    void commit();

  private:
    std::filesystem::path target_;
    std::filesystem::path temporary_;
    bool committed_ = false;
};

// Throws UsageError when `output` is the same file as `input`.
void refuseOverwriting(const std::filesystem::path& output, const std::filesystem::path& input);

}  // namespace kavri::basin
