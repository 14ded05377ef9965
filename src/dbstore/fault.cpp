/*
 * Reports fatal errors and ends the run by an exception. ZDAMAG adds an explanation for the two
 * damage codes and passes every code on to ZFAULT, which names the code and routine and calls
 * ABORT. ABORT throws, so none of the three returns to its caller.
 */
#include "dbstore/fault.h"

#include <algorithm>
#include <string>

#include "common/stop.h"
#include "dbstore/library_state.h"
#include "dbstore/messages.h"

namespace kavri {

namespace {

constexpr int kRoutineChars = 6;
constexpr std::string_view kDamagedLine = " -----RBX***  Error:  RBX Data Base File is Damaged ***";
constexpr std::string_view kSqueezeLine = " Squeeze the file with RBXMNT to recover file";

// text(1:n) with n held to 1..len(text): the damaged-file message shows at
// least one character and never more than the text has.
std::string leading(std::string_view text, int32_t n) {
    // The clamp below needs an upper bound of at least 1, which an empty text cannot give.
    if (text.empty()) {
        return {};
    }
    // A length read from a damaged file can be anything: with an 80-character text, -5 gives 1 and
    // 5000 gives 80.
    const int64_t count = std::clamp<int64_t>(n, 1, static_cast<int64_t>(text.size()));
    return std::string(text.substr(0, static_cast<std::size_t>(count)));
}

}  // namespace

void ZFAULT(LibraryState& lib, Ifltab, const ZfaultRequest& q) {
    std::string routine(q.CSUB.substr(0, std::min<std::size_t>(q.CSUB.size(), kRoutineChars)));
    // Pads short names, so "ZSET" is followed by two blanks.
    routine.resize(kRoutineChars, ' ');
    writeMessage(lib, " Error Code" + fmtInt(q.ICODE, 5) + ",  occuring in subroutine " + routine);
    ABORT(lib);
}

void ZDAMAG(LibraryState& lib, Ifltab IFLTAB, const ZdamagRequest& q) {
    if (q.ICODE == fault::kDamagedFile) {
        writeBlankLines(lib, 1);
        writeMessage(lib, std::string(kDamagedLine));
        writeMessage(lib, " A file pointer points to an invalid data area.");
        writeMessage(lib, " Record: " + leading(q.CPATH, q.NPATH));
        writeMessage(lib, std::string(kSqueezeLine));
        writeMessage(lib, " Pathname Length supplied:" + fmtInt(q.NPATH, 4) +
                              "  Read from file:" + fmtInt(q.NREAD, 8));
        writeMessage(lib, " Pathname read: " + leading(q.CREAD, q.NREAD));
        // Control does not come back from this call, so the tests below are reached only with
        // other codes.
        ZFAULT(lib, IFLTAB,
               {.ICODE = q.ICODE,
                .CSUB = q.CSUB,
                .IPARM = q.IPARM,
                .IADD = q.IADD,
                .CMESS = "Damaged File"});
    }
    if (q.ICODE == fault::kBadKtable) {
        writeBlankLines(lib, 1);
        writeMessage(lib, std::string(kDamagedLine));
        writeMessage(lib, " An invalid value was found in the main section of the file.");
        writeMessage(lib, std::string(kSqueezeLine));
        ZFAULT(lib, IFLTAB,
               {.ICODE = q.ICODE, .CSUB = q.CSUB, .IADD = q.IADD, .CMESS = "Bad KTABLE value"});
    }
    // Any other code gets no damage text, just ZFAULT's line.
    ZFAULT(lib, IFLTAB,
           {.ICODE = q.ICODE, .CSUB = q.CSUB, .IPARM = q.IPARM, .IADD = q.IADD, .CMESS = " "});
}

void ABORT(LibraryState& lib) {
    // Records kept under a lock are not trusted past a fatal stop.
    lib.recordCache.drop(0);
    lib.keptPastUnlock.clear();
    writeReport(lib, "");
    writeReport(lib, "");
    writeReport(lib, " ***** PROGRAM CALLED ABORT *****");
    writeReport(lib, "");
    writeReport(lib, "");
    // Unwinds to whoever catches AbortRun; the pool's buffers are not written out on this path.
    throw AbortRun("");
}

}  // namespace kavri
