/*
 * Writes the collected basins through a ReplacingOutput and turns a failure to create or commit it
 * into message text.
 */
#include "export/results_file.h"

#include <cstring>
#include <filesystem>
#include <string_view>

#include "platform/replacing_output.h"

namespace kavri {

std::string ResultsFile::write(const RunFacts& run) const {
    ReplacingOutput file(path_);
    if (file.createError() != 0) {
        std::filesystem::path dir = std::filesystem::path(path_).parent_path();
        // A bare file name such as "out.json" has an empty parent path, so the message names the
        // current directory instead.
        if (dir.empty()) dir = ".";
        return "cannot create a file in " + dir.string() + ": " + std::strerror(file.createError());
    }
    writeResultsDocument(run, basins_,
                         [&file](std::string_view piece) { return file.write(piece); });
    const int error = file.commit();
    return error == 0 ? std::string() : std::strerror(error);
}

}  // namespace kavri
