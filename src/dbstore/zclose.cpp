// Closing a database file: everything written out, the statistics printed,
// the handle closed and the table cleared.
#include <exception>
#include <string>

#include "common/stop.h"
#include "common/text.h"
#include "dbstore/dbstore.h"
#include "dbstore/kept_records.h"
#include "dbstore/library_state.h"
#include "dbstore/messages.h"
#include "dbstore/options.h"

namespace kavri {

namespace {

constexpr float kSlotFactor = 1.0078740f;  // 128/127: words to whole 512-byte slots
constexpr float kBytesPerKilobyte = 1000.0f;
constexpr float kPercent = 100.0f;
constexpr float kLeastUtilisation = 0.01f;
// A bin of 112 words is taken to hold 3.5 entries.
constexpr float kEntriesPerBin = 3.5f;
constexpr float kBinWordsPerEntries = 112.0f;

// Records per expected entry room in the bins of the hash codes in use.
float pointerUtilisation(Ifltab IFLTAB) {
    const int32_t codes = permWord(IFLTAB, perm::kHashCodesInUse);
    const int32_t nbsize = permWord(IFLTAB, perm::kNbsize);
    if (codes <= 0 || nbsize <= 0) {
        return 0.0f;
    }
    const float room = static_cast<float>(codes) * static_cast<float>(nbsize) * kEntriesPerBin /
                       kBinWordsPerEntries;
    const float utilisation = static_cast<float>(permWord(IFLTAB, perm::kRecordCount)) / room;
    return utilisation < kLeastUtilisation ? kLeastUtilisation : utilisation;
}

void writeStatistics(LibraryState& lib, Ifltab IFLTAB) {
    std::string name(kFileNameChars, ' ');
    int32_t unused = 0;
    ZINQIR(lib, IFLTAB, "NAME", name, unused);
    const int length = LASTNB(name);

    const float words =
        static_cast<float>(static_cast<int64_t>(permWord(IFLTAB, perm::kFileSize)) - 1) *
        kSlotFactor;
    const float kilobytes = static_cast<float>(kCharsPerWord) * words / kBytesPerKilobyte;
    const float inactive =
        words > 0.0f ? static_cast<float>(permWord(IFLTAB, perm::kInactiveWords)) / words * kPercent
                     : 0.0f;

    writeMessage(lib, "-----RBX---ZCLOSE Unit:" + fmtInt(iflWord(IFLTAB, ifl::kUnit), 4) +
                          ",   File: " + name.substr(0, static_cast<std::size_t>(length)));
    writeMessage(lib, "Pointer Utilization:" + fmtFixed(pointerUtilisation(IFLTAB), 6, 2));
    writeMessage(lib, "Number of Records:" + fmtInt(permWord(IFLTAB, perm::kRecordCount), 7));
    writeMessage(lib, "File Size:" + fmtFixed(kilobytes, 9, 1) + " Kbytes");
    writeMessage(lib, "Percent Inactive: " + fmtFixed(inactive, 5, 1));
}

}  // namespace

void ZCLOSE(LibraryState& lib, Ifltab IFLTAB) {
    if (messageAt(lib, msg::kTraceDetail)) {
        writeMessage(lib, "-----RBX---Debug:  Enter ZCLOSE;  Unit:" +
                              fmtInt(iflWord(IFLTAB, ifl::kUnit), 4));
    }
    const int32_t handle = iflWord(IFLTAB, ifl::kHandle);
    for (PoolBuffer& buffer : lib.BUFPOL.buffers) {
        if (buffer.unit == handle) {
            buffer.lockFlag = false;
        }
    }
    // A signal held since the last lock stops the run, but only once the
    // file is closed.
    std::exception_ptr stop;
    try {
        ZMULTU(lib, IFLTAB, false);
    } catch (const SignalStop&) {
        stop = std::current_exception();
    }
    if (messageAt(lib, msg::kErrors)) {
        writeStatistics(lib, IFLTAB);
    }
    lib.handles.DOSCLS(handle);  // gives the file's locks back
    kept_records::forget(lib, handle);
    for (int n = 1; n <= kIfltabUsed; ++n) {
        iflWord(IFLTAB, n) = 0;
    }
    if (messageAt(lib, msg::kTraceDetail)) {
        writeMessage(lib, "-----RBX---Debug:  Exit  ZCLOSE");
    }
    if (stop) std::rethrow_exception(stop);
}

}  // namespace kavri
