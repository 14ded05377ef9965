// The database library's options: ZSET sets them, ZINQIR reads them back and
// answers questions about an open file and the record last looked up. Both
// are keyed by four-character words, compared exactly (case counts).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "dbstore/ifltab.h"
#include "dbstore/library_state.h"

namespace kavri {

// ZSET: Z SET an option.
// Sets the option CFLAG from the text CSTR or the number INUMB (only the
// first four characters of CFLAG and CSTR are compared). Unknown flags and
// numbers out of range are reported at message level 2 and change nothing.
void ZSET(LibraryState& lib, std::string_view CFLAG, std::string_view CSTR, int16_t INUMB);

// ZINQIR: Z INQuIRe about an option.
// Answers the inquiry CFLAG in CALPHA (blank-padded or cut to its length)
// or INUMB; the other one is left untouched. An unknown flag gives -1 and a
// blank text.
void ZINQIR(LibraryState& lib, Ifltab IFLTAB, std::string_view CFLAG, std::string& CALPHA,
            int32_t& INUMB);

}  // namespace kavri
