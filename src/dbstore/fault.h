// The fatal path of the library: ZFAULT reports an error code and the
// routine, ZDAMAG reports a damaged file first, ABORT ends the run. None of
// them returns; buffered records are not written.
#pragma once

#include <cstdint>
#include <string_view>

#include "dbstore/ifltab.h"
#include "dbstore/library_state.h"

namespace kavri {

// ZFAULT: Z FAULT (fatal error).
// Writes " Error Code" with ICODE and CSUB to the message unit, then ABORT.
// IPARM, IADD and CMESS are details that are not printed.
[[noreturn]] void ZFAULT(LibraryState& lib, Ifltab IFLTAB, int32_t ICODE, std::string_view CSUB,
                         int32_t IPARM, int32_t IADD, std::string_view CMESS);

// ZDAMAG: Z DAMAGed file.
// Reports a damaged file (codes 11 and 100 with their explanations; any
// other code is passed on) and ends the run through ZFAULT. CPATH(1:NPATH)
// is the pathname asked for, CREAD(1:NREAD) the one found in the file.
[[noreturn]] void ZDAMAG(LibraryState& lib, Ifltab IFLTAB, int32_t ICODE, std::string_view CSUB,
                         int32_t IPARM, int32_t IADD, std::string_view CPATH, int32_t NPATH,
                         std::string_view CREAD, int32_t NREAD);

// ABORT: ABORT the run.
// Writes the abort banner to the report output and throws AbortRun.
[[noreturn]] void ABORT(LibraryState& lib);

}  // namespace kavri
