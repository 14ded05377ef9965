/*
 * Reports the fatal errors of a record request and writes out a changed buffer before it is used
 * again. badAddress and readError go through requestFault, which gives them a common layout and
 * raises the fault; a failed write has its own path, since inside a store it must first be undone.
 * writeBack is the one function here that returns to its caller, and it does so only when the
 * buffer held no change or the change was written.
 */
#include "dbstore/request_errors.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "dbstore/buffer_pool.h"
#include "dbstore/dbstore.h"
#include "dbstore/library_state.h"
#include "dbstore/messages.h"

namespace kavri::request {

namespace {

constexpr int kBufferWordsShown = 4;

// ZGTREC ends its unit line with the address; ZPTREC does not.
std::string errorUnitLine(Ifltab IFLTAB, const Words& w) {
    std::string line = unitLine(IFLTAB, w.IREC, w.IWRD, w.NUMB);
    if (w.kind == Kind::Get) {
        line += " ADDRESS: " + fmtInt(w.IADD, 12);
    }
    return line;
}

// The record shown is the one the buffer was to take, as passed to writeBack, while the words
// shown are the first of the change that could not be written. The two therefore need not belong
// together.
[[noreturn]] void writeError(LibraryState& lib, Ifltab IFLTAB, Kind kind, int32_t record,
                             int32_t istat, const PoolBuffer& b) {
    // In a store the failed write is undone with the rest of the store.
    if (inWriteSequence(lib, IFLTAB)) {
        undoStore(lib, IFLTAB, lib.handles.lastWriteError(iflWord(IFLTAB, ifl::kHandle)));
    }
    writeBlankLines(lib, 3);
    writeMessage(lib, " ********* RBX ********* ERROR ON WRITE REQUEST");
    if (kind == Kind::Get) {
        writeMessage(
            lib, " ROUTINE ZGTREC, RECORD =" + fmtInt(record, 8) + "  STATUS =" + fmtInt(istat, 6));
    } else {
        writeMessage(lib,
                     " ROUTINE ZPTREC, Unit and Record:" + fmtInt(iflWord(IFLTAB, ifl::kUnit), 6) +
                         fmtInt(record, 8) + "  Status:" + fmtInt(istat, 6));
    }
    std::string words = "  Record Buffer: ";
    for (int i = 0; i < kBufferWordsShown; ++i) {
        words += fmtInt(b.words[static_cast<std::size_t>(i)], 12);
    }
    writeMessage(lib, words);
    ZFAULT(lib, IFLTAB,
           {.ICODE = fault::kWriteError,
            .CSUB = routine(kind),
            .IPARM = istat,
            .CMESS = "Write Error"});
}

// Three blank lines, the heading, the detail and the unit line of the
// request, then the fault (its routine the request's).
[[noreturn]] void requestFault(LibraryState& lib, Ifltab IFLTAB, const Words& w,
                               std::string_view heading, const std::string& detail,
                               ZfaultRequest fault) {
    writeBlankLines(lib, 3);
    writeMessage(lib, std::string(heading));
    writeMessage(lib, std::string(" ") + routine(w.kind) + detail);
    writeMessage(lib, errorUnitLine(IFLTAB, w));
    // The routine name is filled in here, in this function's own copy of the fault, so callers
    // leave it out.
    fault.CSUB = routine(w.kind);
    ZFAULT(lib, IFLTAB, fault);
}

}  // namespace

// The fault's parameter is the number of words asked for, where readError puts the first status.
// The file size is in the message so that the address can be compared with it.
void badAddress(LibraryState& lib, Ifltab IFLTAB, const Words& w) {
    requestFault(
        lib, IFLTAB, w, " ********** RBX ******** ERROR DURING READ",
        ", Invalid address:" + fmtInt(w.IADD, 14) +
            ",  File Size:" + fmtInt(permWord(IFLTAB, perm::kFileSize), 14),
        {.ICODE = fault::kBadAddress, .IPARM = w.NUMB, .IADD = w.IADD, .CMESS = "Bad Address"});
}

// The record is passed apart from w.IREC because a request that runs over several records can fail
// at a later one than it starts in.
void readError(LibraryState& lib, Ifltab IFLTAB, const Words& w, int32_t record,
               PhysicalStatus status) {
    requestFault(lib, IFLTAB, w,
                 w.kind == Kind::Get ? " ********* RBX ******** ERROR DURING READ"
                                     : " ********* RBX ******** ERROR ON WRITE/READ REQUEST",
                 ", ADDRESS:" + fmtInt(w.IADD, 12) + "  RECORD:" + fmtInt(record, 8) +
                     "  STATUS:" + fmtInt(status.ISTAT, 6) + fmtInt(status.ISTAT2, 6),
                 {.ICODE = fault::kReadError,
                  .IPARM = status.ISTAT,
                  .IADD = w.IADD,
                  .CMESS = "Error on Read"});
}

void writeBack(LibraryState& lib, Ifltab IFLTAB, Kind kind, int n, int32_t record) {
    PoolBuffer& b = lib.BUFPOL.buffer(n);
    if (b.writeFlag == 0) {
        return;
    }
    int32_t istat = 0;
    int32_t istat2 = 0;
    // A buffer marked as changed but without a record number has no place on the disk, so it
    // counts as a failed write without one being tried. The status reported is then still 0.
    if (b.currentRecord <= 0 || !pool::write(lib, n, istat, istat2)) {
        writeError(lib, IFLTAB, kind, record, istat, b);
    }
    // Reached only after a successful write, so MXREC does not count a record that failed. With
    // MXREC 40, writing record 12 leaves it at 40 and writing record 41 raises it to 41.
    int32_t& mxrec = iflWord(IFLTAB, ifl::kMxrec);
    mxrec = std::max(mxrec, b.currentRecord);
}

}  // namespace kavri::request
