// The fatal path of the library: ZFAULT reports an error code and the
// routine, ZDAMAG reports a damaged file first, ABORT ends the run. None of
// them returns; buffered records are not written.
#pragma once

#include <cstdint>
#include <string_view>

#include "dbstore/ifltab.h"
#include "dbstore/library_state.h"

namespace kavri {

// The error ZFAULT reports: its code and the routine that met it (at most
// 6 characters shown), with an integer detail, an address and a short
// message that name the fault where it is raised and are not printed.
struct ZfaultRequest {
    int32_t ICODE = 0;
    std::string_view CSUB{};
    int32_t IPARM = 0;
    int32_t IADD = 0;
    std::string_view CMESS{};
};

// ZFAULT: Z FAULT (fatal error).
// Writes " Error Code" with ICODE and CSUB to the message unit, then ABORT.
[[noreturn]] void ZFAULT(LibraryState& lib, Ifltab IFLTAB, const ZfaultRequest& q);

// The damage ZDAMAG reports: code, routine and details as ZFAULT's, the
// pathname asked for, CPATH(1:NPATH), and the one found in the file,
// CREAD(1:NREAD).
struct ZdamagRequest {
    int32_t ICODE = 0;
    std::string_view CSUB{};
    int32_t IPARM = 0;
    int32_t IADD = 0;
    std::string_view CPATH{};
    int32_t NPATH = 0;
    std::string_view CREAD{};
    int32_t NREAD = 0;
};

// ZDAMAG: Z DAMAGed file.
// Reports a damaged file (codes 11 and 100 with their explanations; any
// other code is passed on) and ends the run through ZFAULT.
[[noreturn]] void ZDAMAG(LibraryState& lib, Ifltab IFLTAB, const ZdamagRequest& q);

// ABORT: ABORT the run.
// Writes the abort banner to the report output and throws AbortRun.
[[noreturn]] void ABORT(LibraryState& lib);

}  // namespace kavri
