#include "dbstore/messages.h"

#include <iostream>
#include <utility>
#include <vector>

#include "common/format.h"

namespace kavri {

namespace {
void deliver(int32_t unit, const std::string& line) {
    LibraryState& state = libraryState();
    if (state.sink) {
        state.sink(unit, line);
    } else {
        std::cout << line << '\n';
    }
}
}  // namespace

void setMessageSink(MessageSink sink) {
    libraryState().sink = std::move(sink);
}

bool messageAt(int32_t minimum) {
    return libraryState().messageLevel >= minimum;
}

void writeMessage(const std::string& line) {
    deliver(libraryState().messageUnit, line);
}

void writeBlankLines(int count) {
    for (int i = 0; i < count; ++i) {
        writeMessage("");
    }
}

void writeReport(const std::string& line) {
    deliver(kReportUnit, line);
}

void writeToUnit(int32_t unit, const std::string& line) {
    deliver(unit, line);
}

std::string fmtFixed(float value, int width, int decimals) {
    if (width <= 0) {
        return {};
    }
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
