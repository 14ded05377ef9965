// kavri-basin's outputs, each written whole or not at all by the rule of
// platform/replacing_output.h, with its failures as BasinError naming the
// file and the system's reason.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/replacing_output.h"

namespace kavri::basin {

// The text as the whole file.
void writeWholeFile(const std::string& path, std::string_view text);

// A file GDAL creates at temporary() (with `fromTarget`: a copy of the
// target to update), closed by the caller, then committed.
class LayerFile {
  public:
    explicit LayerFile(std::string path, bool fromTarget = false);
    const std::string& temporary() const { return file_.temporary(); }
    void commit();

  private:
    std::string path_;
    ReplacingPath file_;
};

// Throws UsageError when `output` is the same file as `input`.
void refuseOverwriting(const std::filesystem::path& output, const std::filesystem::path& input);

}  // namespace kavri::basin
