// The fatal errors of ZGTREC and ZPTREC: an address outside the file, a
// record that cannot be read, and a changed buffer that cannot be written
// out before it takes another record. The two routines word some of their
// messages differently; kind chooses.
#pragma once

#include <cstdint>

#include "dbstore/dbstore.h"
#include "dbstore/ifltab.h"
#include "dbstore/library_state.h"
#include "dbstore/record_request.h"

namespace kavri::request {

// " Invalid address" of the request with the file size (code 70).
[[noreturn]] void badAddress(LibraryState& lib, Ifltab IFLTAB, const Words& w);

// The read of record for the request failed with status (code 30).
[[noreturn]] void readError(LibraryState& lib, Ifltab IFLTAB, const Words& w, int32_t record,
                            PhysicalStatus status);

// Before buffer n takes record: when it holds a change, writes it out (a
// failed write is fatal, code 40) and raises MXREC to the record written.
void writeBack(LibraryState& lib, Ifltab IFLTAB, Kind kind, int n, int32_t record);

}  // namespace kavri::request
