/*
 * Turns the error numbers of the replacing writers into BasinError with the path and the system's
 * text. Creation is checked first, and an output counts as written only once commit has returned
 * 0.
 */
#include "basin/output_file.h"

#include <cstring>

#include "basin/errors.h"
#include "platform/same_file.h"

namespace kavri::basin {

namespace {

[[noreturn]] void cannotWrite(const std::string& path, int error) {
    throw BasinError(path + ": cannot be written: " + std::strerror(error));
}

}  // namespace

void writeWholeFile(const std::string& path, std::string_view text) {
    ReplacingOutput file(path);
    if (file.createError() != 0) {
        cannotWrite(path, file.createError());
    }
    file.write(text);
    if (const int error = file.commit(); error != 0) {
        cannotWrite(path, error);
    }
}

LayerFile::LayerFile(std::string path, bool fromTarget)
    : path_(std::move(path)), file_(path_, fromTarget) {
    if (file_.createError() != 0) {
        cannotWrite(path_, file_.createError());
    }
}

void LayerFile::commit() {
    if (const int error = file_.commit(); error != 0) {
        cannotWrite(path_, error);
    }
}

void refuseOverwriting(const std::filesystem::path& output, const std::filesystem::path& input) {
    // When the comparison gives no answer, the files count as different and the run goes on.
    if (sameExistingFile(output.string(), input.string()).value_or(false)) {
        throw UsageError("the output " + output.string() + " is the input " + input.string());
    }
}

}  // namespace kavri::basin
