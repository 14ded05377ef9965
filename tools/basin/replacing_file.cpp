/*
 * Swaps a finished file into place with one rename, or deletes it if the object dies uncommitted;
 * a separate check stops an output from naming its own input.
 */
#include "basin/replacing_file.h"

#include <unistd.h>

#include <string>
#include <system_error>

#include "basin/errors.h"

namespace kavri::basin {

ReplacingFile::ReplacingFile(std::filesystem::path target) : target_(std::move(target)) {
    const std::string name = "." + target_.stem().string() + ".kavri-basin-" +
                             std::to_string(::getpid()) + target_.extension().string();
    temporary_ = target_.parent_path() / name;
    std::error_code ignored;
    std::filesystem::remove(temporary_, ignored);
}

ReplacingFile::~ReplacingFile() {
    if (!committed_) {
        std::error_code ignored;
        std::filesystem::remove(temporary_, ignored);
    }
}

void ReplacingFile::commit() {
    std::error_code error;
    std::filesystem::rename(temporary_, target_, error);
    if (error) {
        throw BasinError(target_.string() + ": cannot be written: " + error.message());
    }
    // Set after the rename succeeded, so a throw above still leaves the destructor to delete the
    // temporary file.
    committed_ = true;
}

void refuseOverwriting(const std::filesystem::path& output, const std::filesystem::path& input) {
    // A comparison that fails, as with an output that does not exist yet, counts as different
    // files and passes.
    std::error_code error;
    if (std::filesystem::equivalent(output, input, error)) {
        throw UsageError("the output " + output.string() + " is the input " + input.string());
    }
}

}  // namespace kavri::basin
