// Writing the library's lines: to the message unit, filtered by the message
// level, or to the report output. Where the lines end up is decided by the
// sink the program installs (its unit table); tests capture them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "dbstore/library_state.h"

namespace kavri {

// The message levels the library's lines need (the level set with ZSET
// "MLVL"; the program runs at kNormal).
namespace msg {
inline constexpr int32_t kErrors = 1;          // errors, and the files opened and closed
inline constexpr int32_t kNotes = 2;           // settings ignored, read-only notes
inline constexpr int32_t kNormal = 4;          // the program's own level
inline constexpr int32_t kTrace = 10;          // routines entered and left, physical I/O
inline constexpr int32_t kTraceDetail = 11;    // opens, requests and buffers chosen
inline constexpr int32_t kTraceMore = 12;      // the buffer pool's rows, size choices
inline constexpr int32_t kTraceWords = 14;     // records zeroed, bins handed out
inline constexpr int32_t kTraceSettings = 15;  // ZSET and ZINQIR calls
}  // namespace msg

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
