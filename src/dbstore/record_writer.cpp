/*
 * Carries out the steps that the record writing routines have in common. beginRequest comes first:
 * it checks the request before it changes any state, then prepares the shared lookup state and the
 * file's table. layOutParts and stampWrite fill the information block in the caller's memory, and
 * stampOpening does the same for the permanent section. The pending settings in lib.LIBSET are
 * read by the stamping functions and by logicalCount, so resetRecordSettings must come after them,
 * or the record is stored with the defaults.
 */
#include "dbstore/record_writer.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "common/text.h"
#include "dbstore/dbstore.h"
#include "dbstore/library_state.h"
#include "dbstore/messages.h"
#include "dbstore/word_text.h"

namespace kavri::writer {

namespace {

// Refuses a pathname length outside 1..80, negative lengths, and a record
// longer than any file can hold (program errors). A file size or a number of
// bins per block that leaves no room for the record within the 32-bit
// address range is a damaged file: the run ends through ZDAMAG (code 100)
// with the routine's name.
void checkRequest(LibraryState& lib, Ifltab IFLTAB, std::string_view routine, int32_t NPATH,
                  const PartLengths& parts) {
    if (NPATH < 1 || NPATH > kMaxPathChars) {
        throw std::invalid_argument("record writer: pathname length outside 1..80");
    }
    // Negative lengths must go before the sum is tested: one of them could cancel a very large
    // length and let the total pass the limit below.
    if (parts.nihead < 0 || parts.nchead < 0 || parts.nuhead < 0 || parts.ndata < 0) {
        throw std::invalid_argument("record writer: negative part length");
    }
    constexpr int64_t kLastAddress = std::numeric_limits<int32_t>::max();
    // The sum is made in 64 bits because four lengths near 2147483647 would overflow 32. The
    // longest pathname is assumed rather than the real one, so the result is an upper bound.
    const int64_t record = int64_t{kInfoFixed} + kMaxPathWords + parts.total();
    if (record > kLastAddress) {
        throw std::invalid_argument("record writer: the record does not fit any file");
    }
    // The record and two blocks of bins after the file size.
    const int64_t bins =
        2 * int64_t{kRecordWords} * std::max(permWord(IFLTAB, perm::kBinsPerBlock), 0);
    const int32_t fileSize = permWord(IFLTAB, perm::kFileSize);
    // If the record and bins take 1000 words, a file size of 2147482647 still passes and
    // 2147482648 does not. A negative number of bins per block has been counted as 0, so it cannot
    // make room here.
    if (int64_t{fileSize} + record + bins > kLastAddress) {
        ZDAMAG(lib, IFLTAB, {.ICODE = fault::kBadKtable, .CSUB = routine, .IPARM = fileSize});
    }
}

// "-----RBX---Debug: Enter <routine>,  Unit:" and the request (level 12).
void traceEnter(LibraryState& lib, Ifltab IFLTAB, std::string_view routine, std::string_view path,
                const PartLengths& parts) {
    if (!messageAt(lib, msg::kTraceMore)) {
        return;
    }
    writeBlankLines(lib, 1);
    writeMessage(lib, "-----RBX---Debug: Enter " + std::string(routine) +
                          ",  Unit:" + fmtInt(iflWord(IFLTAB, ifl::kUnit), 4));
    writeBlankLines(lib, 1);
    writeMessage(lib, "Pathname: " + std::string(path));
    writeMessage(lib, "NIHEAD:" + fmtInt(parts.nihead, 6) + ", NCHEAD:" + fmtInt(parts.nchead, 6) +
                          ", NUHEAD:" + fmtInt(parts.nuhead, 6) +
                          ", NDATA:" + fmtInt(parts.ndata, 8));
}

}  // namespace

std::string beginRequest(LibraryState& lib, Ifltab IFLTAB, std::string_view routine,
                         std::string_view CPATH, int32_t NPATH, const PartLengths& parts) {
    checkRequest(lib, IFLTAB, routine, NPATH, parts);
    std::string path = fixedText(CPATH, static_cast<std::size_t>(NPATH));
    traceEnter(lib, IFLTAB, routine, path, parts);
    // This is the library's own lookup state, not a copy, so the values set here stay in force
    // after the return.
    LookupState& look = lib.lookup;
    look.NPP = bin::pathWords(NPATH);
    look.setBinSize(permWord(IFLTAB, perm::kNbsize));
    iflWord(IFLTAB, ifl::kEndWritten) = permWord(IFLTAB, perm::kFileSize);
    return path;
}

// The test keeps the addition from overflowing a signed word, which is undefined in C++. At
// 2147483647 the counter simply stops.
void countUp(int32_t& counter) {
    if (counter < std::numeric_limits<int32_t>::max()) {
        ++counter;
    }
}

void traceExit(LibraryState& lib, std::string_view routine) {
    if (messageAt(lib, msg::kTraceMore)) {
        writeMessage(lib, "-----RBX---Debug: EXIT " + std::string(routine));
    }
}

void traceStep(LibraryState& lib, const char* line) {
    if (messageAt(lib, msg::kTraceWords)) {
        writeMessage(lib, line);
    }
}

// With start 1000 and lengths 5, 0, 10 and 100 the addresses become 1000, 1005, 1005 and 1015, and
// 1115 is returned. An empty part thus has the address of the part after it, and only its length
// tells that it is empty.
int64_t layOutParts(std::span<int32_t> block, int npp, int64_t start, const PartLengths& parts) {
    // Field positions count from 1 and the span from 0, hence the subtraction. They depend on npp,
    // so it must be the pathname length in words that the block was built with.
    auto word = [&](int n) -> int32_t& {
        return block[static_cast<std::size_t>(info::field(npp, n) - 1)];
    };
    int64_t at = start;
    auto place = [&](int addressField, int lengthField, int32_t length) {
        // The running address has 64 bits, and narrowing it loses nothing only while start and the
        // lengths stay within the 32-bit range. beginRequest has tested that for parts placed
        // behind the end of the file.
        word(addressField) = static_cast<int32_t>(at);
        word(lengthField) = length;
        at += length;
    };
    place(info::kIheadAddress, info::kNihead, parts.nihead);
    place(info::kCheadAddress, info::kNchead, parts.nchead);
    place(info::kUheadAddress, info::kNuhead, parts.nuhead);
    place(info::kDataAddress, info::kNdata, parts.ndata);
    return at;
}

// Copies the pending settings into the block and leaves them pending, so that a caller can still
// use them afterwards. The block must reach at least to the last field stamped.
void stampWrite(LibraryState& lib, std::span<int32_t> block, int npp) {
    const PendingSettings& settings = lib.LIBSET;
    auto word = [&](int n) -> int32_t& {
        return block[static_cast<std::size_t>(info::field(npp, n) - 1)];
    };
    words::putText(block, info::field(npp, info::kProgram), settings.programName, kProgramChars);
    words::putText(block, info::field(npp, info::kDate), settings.dateText, kDateChars);
    words::putText(block, info::field(npp, info::kTime), settings.timeText, kTimeChars);
    word(info::kDataType) = settings.dataType;
    word(info::kCompression) = settings.compression;
    word(info::kQualityFlags) = settings.qualityFlags;
    word(info::kPrecision) = settings.precision;
}

// Both 0 and the reset value -1 mean that no count is pending: with ndata 365 either gives 365,
// while a pending 400 gives 400.
int32_t logicalCount(LibraryState& lib, int32_t ndata) {
    const int32_t pending = lib.LIBSET.logicalCount;
    return pending > 0 ? pending : ndata;
}

bool stampOpening(LibraryState& lib, Ifltab IFLTAB) {
    if (iflWord(IFLTAB, ifl::kStampPending) != 1) {
        return false;
    }
    const PendingSettings& settings = lib.LIBSET;
    const std::span<int32_t> section = permSection(IFLTAB);
    words::putText(section, perm::kWriteDate, settings.dateText, kDateChars);
    words::putText(section, perm::kWriteTime, settings.timeText, kTimeChars);
    // Clearing the mark makes later calls return false, so the stamps of the first write stay for
    // the rest of the opening. The stamps are set in the table in memory; true tells the caller
    // that the section has changed.
    iflWord(IFLTAB, ifl::kStampPending) = 0;
    return true;
}

// Program name, date, time and precision are not touched and carry over to the next record.
void resetRecordSettings(LibraryState& lib) {
    PendingSettings& settings = lib.LIBSET;
    settings.tag = std::string(kSettingText, ' ');
    settings.dataType = 0;
    settings.compression = 0;
    settings.qualityFlags = 0;
    settings.logicalCount = -1;
}

}  // namespace kavri::writer
