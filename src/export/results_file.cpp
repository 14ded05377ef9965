/*
 * Streams the document into a replacing output file and turns the outcome into an error text,
 * empty on success.
 */
#include "export/results_file.h"

#include <cstring>
#include <filesystem>
#include <string_view>

namespace kavri {

// The lambda holds this, so the object must stay where it was built.
ResultsFile::ResultsFile(std::string path, std::string_view version)
    : path_(std::move(path)),
      file_(path_),
      document_(version, [this](std::string_view piece) { return file_.write(piece); }) {}

std::string ResultsFile::finish(const RunFacts& run) {
    if (file_.createError() != 0) {
        std::filesystem::path dir = std::filesystem::path(path_).parent_path();
        if (dir.empty()) dir = ".";
        return "cannot create a file in " + dir.string() + ": " +
               std::strerror(file_.createError());
    }
    document_.end(run);
    const int error = file_.commit();
    return error == 0 ? std::string() : std::strerror(error);
}

}  // namespace kavri
