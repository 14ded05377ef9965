/*
 * Hands lines to the installed sink, or to standard output while none is set, and builds the
 * fixed-width fields used in them. The message, report and unit writers differ only in the unit
 * they pass to one delivery function. None of them tests the message level, so a caller that wants
 * filtering asks messageAt itself.
 */
#include "dbstore/messages.h"

#include <iostream>
#include <utility>
#include <vector>

#include "common/format.h"
#include "dbstore/library_state.h"

namespace kavri {

namespace {
void deliver(LibraryState& lib, int32_t unit, const std::string& line) {
    if (lib.sink) {
        lib.sink(unit, line);
    } else {
        // The unit is dropped here, so message and report lines share one stream.
        std::cout << line << '\n';
    }
}
}  // namespace

void setMessageSink(LibraryState& lib, MessageSink sink) {
    lib.sink = std::move(sink);
}

bool messageAt(LibraryState& lib, int32_t minimum) {
    return lib.messageLevel >= minimum;
}

void writeMessage(LibraryState& lib, const std::string& line) {
    deliver(lib, lib.messageUnit, line);
}

void writeBlankLines(LibraryState& lib, int count) {
    for (int i = 0; i < count; ++i) {
        writeMessage(lib, "");
    }
}

void writeReport(LibraryState& lib, const std::string& line) {
    deliver(lib, kReportUnit, line);
}

void writeToUnit(LibraryState& lib, int32_t unit, const std::string& line) {
    deliver(lib, unit, line);
}

std::string fmtFixed(float value, int width, int decimals) {
    if (width <= 0) {
        return {};
    }
    // Negative decimals count as 0: width 7 with -1 gives (F7.0).
    const Format format = Format::constant("(F" + std::to_string(width) + "." +
                                           std::to_string(decimals < 0 ? 0 : decimals) + ")");
    const std::vector<std::string> out = format.write({value});
    return out.empty() ? std::string(static_cast<std::size_t>(width), '*') : out.front();
}

std::string fmtInt(int64_t value, int width) {
    std::string digits = std::to_string(value);
    if (width <= 0) {
        return {};
    }
    // The sign takes a column too: -12 fits in 3, but in 2 it becomes **.
    if (static_cast<int>(digits.size()) > width) {
        return std::string(static_cast<std::size_t>(width), '*');
    }
    return std::string(static_cast<std::size_t>(width) - digits.size(), ' ') + digits;
}

std::string fmtLogical(bool value, int width) {
    if (width <= 0) {
        return {};
    }
    return std::string(static_cast<std::size_t>(width - 1), ' ') + (value ? "T" : "F");
}

}  // namespace kavri
