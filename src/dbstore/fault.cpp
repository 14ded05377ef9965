/*
 * Reports fatal errors and ends the run by throwing AbortRun. ZDAMAG explains a damaged file and
 * passes on to ZFAULT, which prints the code and routine and calls ABORT; ABORT drops the kept
 * records, prints the banner and throws. Nothing on this path writes changed buffers to the file,
 * and control does not come back to the caller.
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
    if (text.empty()) {
        return {};
    }
    // A length read from a damaged file can be any number, even negative: with an 80-character
    // text, 0 gives 1 and 500 gives 80.
    const int64_t count = std::clamp<int64_t>(n, 1, static_cast<int64_t>(text.size()));
    return std::string(text.substr(0, static_cast<std::size_t>(count)));
}

}  // namespace

void ZFAULT(LibraryState& lib, Ifltab, int32_t ICODE, std::string_view CSUB, int32_t, int32_t,
            std::string_view) {
    std::string routine(CSUB.substr(0, std::min<std::size_t>(CSUB.size(), kRoutineChars)));
    routine.resize(kRoutineChars, ' ');
    writeMessage(lib, " Error Code" + fmtInt(ICODE, 5) + ",  occuring in subroutine " + routine);
    ABORT(lib);
}

void ZDAMAG(LibraryState& lib, Ifltab IFLTAB, int32_t ICODE, std::string_view CSUB, int32_t IPARM,
            int32_t IADD, std::string_view CPATH, int32_t NPATH, std::string_view CREAD,
            int32_t NREAD) {
    // ZFAULT does not return, so a code handled here cannot run on into the next case.
    if (ICODE == fault::kDamagedFile) {
        writeBlankLines(lib, 1);
        writeMessage(lib, std::string(kDamagedLine));
        writeMessage(lib, " A file pointer points to an invalid data area.");
        writeMessage(lib, " Record: " + leading(CPATH, NPATH));
        writeMessage(lib, std::string(kSqueezeLine));
        // Both lengths are passed on as given, while the pathnames are held to their texts, so a
        // wrong length is not hidden by the limit.
        writeMessage(lib, " Pathname Length supplied:" + fmtInt(NPATH, 4) +
                              "  Read from file:" + fmtInt(NREAD, 8));
        writeMessage(lib, " Pathname read: " + leading(CREAD, NREAD));
        ZFAULT(lib, IFLTAB, ICODE, CSUB, IPARM, IADD, "Damaged File");
    }
    if (ICODE == fault::kBadKtable) {
        writeBlankLines(lib, 1);
        writeMessage(lib, std::string(kDamagedLine));
        writeMessage(lib, " An invalid value was found in the main section of the file.");
        writeMessage(lib, std::string(kSqueezeLine));
        ZFAULT(lib, IFLTAB, ICODE, CSUB, 0, IADD, "Bad KTABLE value");
    }
    ZFAULT(lib, IFLTAB, ICODE, CSUB, IPARM, IADD, " ");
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
    // Throwing rather than exiting lets the destructors between here and the handler run.
    throw AbortRun("");
}

}  // namespace kavri
