// What ZGTREC and ZPTREC share: the checks of the table before a request,
// the entry and exit traces, and the " UNIT =" line of their error messages.
#pragma once

#include <cstdint>
#include <string>

#include "dbstore/ifltab.h"

namespace kavri::request {

enum class Kind { Get, Put };

// Routine name for messages and ZFAULT.
const char* routine(Kind kind);

// Entry trace (message level 14 or more).
void traceEntry(Ifltab IFLTAB, Kind kind, int32_t IADD, int32_t IREC, int16_t IWRD, int32_t NUMB,
                bool LSAVE);

// Exit trace (message level 14 or more).
void traceExit(Ifltab IFLTAB, Kind kind);

// The three NKEY words (code 50) and the unit number (code 20).
void checkTable(Ifltab IFLTAB, Kind kind);

// " UNIT =" unit " RECORD =" IREC "  WORD =" IWRD "  SIZE:" NUMB.
std::string unitLine(Ifltab IFLTAB, int32_t IREC, int16_t IWRD, int32_t NUMB);

}  // namespace kavri::request
