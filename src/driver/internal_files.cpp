/*
 * Opens the driver's own units through one helper that turns a failed open into an exception with
 * the unit, the file and the system's reason, and chooses the table file's name from the
 * environment or the default.
 */
#include "driver/internal_files.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/file_queries.h"
#include "platform/io_error.h"

namespace kavri {

namespace {

void open(ProgramContext& ctx, int unit, std::string_view name, OpenStatus status,
          std::string_view what, std::string_view remedy = {}) {
    const int err = ctx.units.open(unit, name, status, BlankMode::Zero);
    if (err != 0) {
        throw IoRuntimeError("CANNOT OPEN " + std::string(what) + " " + std::string(name) +
                             " ON UNIT " + std::to_string(unit) + ": " + std::strerror(err) +
                             std::string(remedy));
    }
}

// Where the table file was looked for, and what to do about it.
std::string tableRemedy(std::string_view tableFile) {
    // When no absolute path can be had, the message falls back to the name as given.
    const std::optional<std::filesystem::path> where =
        absolutePath(std::filesystem::path(tableFile));
    return "\n LOOKED FOR " + (where ? where->string() : std::string(tableFile)) +
           "\n PUT THE GENERALIZED TABLES THERE AS " + std::string(kTableFile) +
           ", OR NAME THEIR FILE IN THE ENVIRONMENT VARIABLE " + std::string(kTableVariable);
}

}  // namespace

void openInternalFiles(ProgramContext& ctx, std::string_view tableFile) {
    open(ctx, ctx.cardio.ISCR, "", OpenStatus::Scratch, "SCRATCH FILE");
    // The remedy is an argument, so it is built even when the open succeeds; it appears only in
    // the failure message.
    open(ctx, ctx.cardio.ITAB, tableFile, OpenStatus::Old, "GENERALIZED-TABLE FILE",
         tableRemedy(tableFile));
}

std::string tableFileName() {
    const char* named = std::getenv(std::string(kTableVariable).c_str());
    // A variable that is set but empty counts as not set, so the default name is used.
    return named != nullptr && *named != '\0' ? std::string(named) : std::string(kTableFile);
}

}  // namespace kavri
