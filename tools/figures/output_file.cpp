/*
 * Wraps ReplacingOutput so that a failure to create or commit becomes an exception naming the
 * path. An OutputFile is constructed, written to and then committed; writeWholeFile does all three
 * for one text.
 */
#include "figures/output_file.h"

#include <cstring>
#include <stdexcept>
#include <string_view>

namespace kavri::figures {

namespace {

std::runtime_error failure(const std::string& path, int error) {
    return std::runtime_error("cannot write " + path + ": " + std::strerror(error));
}

}  // namespace

// path_ is declared before file_, so it already holds the moved string when file_ is built from
// it.
OutputFile::OutputFile(std::string path) : path_(std::move(path)), file_(path_) {
    if (file_.createError() != 0) {
        throw failure(path_, file_.createError());
    }
}

bool OutputFile::write(const void* data, std::size_t length) {
    return file_.write(std::string_view(static_cast<const char*>(data), length));
}

void OutputFile::commit() {
    if (const int error = file_.commit(); error != 0) {
        throw failure(path_, error);
    }
}

void writeWholeFile(const std::string& path, const std::string& text) {
    OutputFile out(path);
    out.write(text.data(), text.size());
    out.commit();
}

}  // namespace kavri::figures
