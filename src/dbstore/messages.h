// Writing the library's lines: to the message unit, filtered by the message
// level, or to the report output. Where the lines end up is decided by the
// sink the program installs (its unit table); tests capture them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "dbstore/library_state.h"

namespace kavri {

// True when the message level is at least minimum.
bool messageAt(LibraryState& lib, int32_t minimum);

// Writes a line to the message unit.
void writeMessage(LibraryState& lib, const std::string& line);

// Writes count blank lines to the message unit.
void writeBlankLines(LibraryState& lib, int count);

// Writes a line to the report output (unit 6), whatever the message unit.
void writeReport(LibraryState& lib, const std::string& line);

// Writes a line to the given unit, whatever the message unit.
void writeToUnit(LibraryState& lib, int32_t unit, const std::string& line);

// Integer right-justified in width columns; asterisks when it does not fit.
std::string fmtInt(int64_t value, int width);

// A REAL in the fixed-point form Fwidth.decimals (rounded to nearest, ties
// away from zero; asterisks when it does not fit).
std::string fmtFixed(float value, int width, int decimals);

// T or F right-justified in width columns.
std::string fmtLogical(bool value, int width);

}  // namespace kavri
