// What ZGTREC and ZPTREC share: the start of a request (its record and word,
// the entry trace and the checks of the table), the exit trace, and the
// " UNIT =" line of their error messages.
#pragma once

#include <cstdint>
#include <string>

#include "dbstore/ifltab.h"
#include "dbstore/library_state.h"

namespace kavri::request {

enum class Kind { Get, Put };

// Where a request starts.
struct Place {
    int32_t IREC = 0;
    int16_t IWRD = 0;
};

// A request as its traces and error messages show it: the routine, the word
// address IADD with its record and word, and the number of words NUMB.
struct Words {
    Kind kind = Kind::Get;
    int32_t IADD = 0;
    int32_t IREC = 0;
    int16_t IWRD = 0;
    int32_t NUMB = 0;
};

// The record and word of IADD, after the entry trace (message level 14 or
// more) and the checks of the table: the three NKEY words (code 50) and the
// unit number (code 20).
Place begin(LibraryState& lib, Ifltab IFLTAB, Kind kind, int32_t IADD, int32_t NUMB, bool LSAVE);

// Routine name for messages and ZFAULT.
const char* routine(Kind kind);

// Exit trace (message level 14 or more).
void traceExit(LibraryState& lib, Ifltab IFLTAB, Kind kind);

// " UNIT =" unit " RECORD =" IREC "  WORD =" IWRD "  SIZE:" NUMB.
std::string unitLine(Ifltab IFLTAB, int32_t IREC, int16_t IWRD, int32_t NUMB);

}  // namespace kavri::request
