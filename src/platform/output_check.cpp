/*
 * Turns the errno of a failed flush or close into an OutputWriteError with a readable message.
 * Closing flushes first, so a failed flush throws before the table is asked to close the unit.
 * Both paths share one text builder that takes plain values, so it also works once the unit is
 * closed.
 */
#include "platform/output_check.h"

#include <cstring>
#include <string_view>

#include "platform/io_error.h"

namespace kavri {

namespace {

std::string describe(int number, const std::string& name, bool console, int err,
                     const char* doing) {
    std::string text =
        "I/O ERROR " + std::to_string(err) + " " + doing + " UNIT " + std::to_string(number);
    if (console) {
        // Exactly "READING" selects standard input; any other word selects standard output.
        text += std::string_view(doing) == "READING" ? " (CON, STANDARD INPUT)"
                                                     : " (CON, STANDARD OUTPUT)";
    } else if (!name.empty()) {
        text += " (" + name + ")";
    }
    return text + ": " + std::strerror(err);
}

}  // namespace

std::string describeIoError(const IoUnit& unit, int err, const char* doing) {
    return describe(unit.number(), unit.name(), unit.isConsole(), err, doing);
}

void flushOrStop(IoUnit& unit) {
    if (const int err = unit.flush(); err != 0) {
        throw OutputWriteError(describeIoError(unit, err, "FLUSHING"));
    }
}

void flushOrStop(UnitTable& units, int unit) {
    if (IoUnit* connected = units.find(unit)) flushOrStop(*connected);
}

void closeOrStop(UnitTable& units, int unit) {
    IoUnit* connected = units.find(unit);
    if (connected == nullptr) return;
    flushOrStop(*connected);
    // Copied rather than referenced, so the message does not depend on the unit object outliving
    // units.close().
    const std::string name = connected->name();
    const bool console = connected->isConsole();
    if (const int err = units.close(unit); err != 0) {
        throw OutputWriteError(describe(unit, name, console, err, "CLOSING"));
    }
}

}  // namespace kavri
