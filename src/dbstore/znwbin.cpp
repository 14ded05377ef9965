// Handing out pathname bins: the next bin of the current block, or the first
// of a new block appended at the end of the file; a full bin is chained to
// the new one.
#include <array>
#include <limits>

#include "dbstore/dbstore.h"
#include "dbstore/file_open.h"
#include "dbstore/library_state.h"
#include "dbstore/messages.h"
#include "dbstore/record_writer.h"

namespace kavri {

namespace {

// Bin counts and addresses of the permanent section that no layout can hold.
[[noreturn]] void damagedSection(LibraryState& lib, Ifltab IFLTAB, int32_t value) {
    ZDAMAG(lib, IFLTAB, {.ICODE = fault::kBadKtable, .CSUB = "ZNWBIN", .IPARM = value});
}

bool fitsAddress(int64_t a) {
    return a > 0 && a <= std::numeric_limits<int32_t>::max();
}

}  // namespace

void ZNWBIN(LibraryState& lib, Ifltab IFLTAB) {
    int32_t& remaining = permWord(IFLTAB, perm::kBinsRemaining);
    int32_t& nextBin = permWord(IFLTAB, perm::kNextBin);
    int32_t& fileSize = permWord(IFLTAB, perm::kFileSize);
    const int32_t perBlock = permWord(IFLTAB, perm::kBinsPerBlock);
    LookupState& look = lib.lookup;
    look.setBinSize(permWord(IFLTAB, perm::kNbsize));
    const int32_t nbsize = look.nbsize;
    const int64_t blockWords = int64_t{nbsize} * perBlock;
    if (perBlock < 1 || remaining < 0 || remaining > perBlock ||
        !fitsAddress(int64_t{nextBin} + blockWords + nbsize) ||
        !fitsAddress(file_open::recordBoundary(fileSize) + blockWords)) {
        damagedSection(lib, IFLTAB, remaining);
    }
    if (messageAt(lib, msg::kTraceWords)) {
        writeMessage(lib, "-----RBX---Debug:  Enter ZNWBIN");
        writeMessage(lib, "Bins Remaining:" + fmtInt(remaining, 6));
    }
    writer::countUp(permWord(IFLTAB, perm::kBinsInUse));
    if (remaining == 0) {
        fileSize = static_cast<int32_t>(file_open::recordBoundary(fileSize));
    }

    if (look.inTable) {
        look.binWord(nbsize - bin::kChainFromEnd) = remaining == 0 ? fileSize : nextBin;
        ZPTREC(lib, IFLTAB, look.bin(), nbsize, look.binAddress, true);
        writer::countUp(permWord(IFLTAB, perm::kOverflowBins));
    }

    if (remaining == 0) {
        // A new block at the end of the file, linked from the last bin of the
        // block before it.
        std::array<int32_t, kRecordWords> last{};
        const std::span<int32_t> lastBin =
            std::span<int32_t>(last).first(static_cast<std::size_t>(nbsize));
        ZGTREC(lib, IFLTAB, lastBin, nbsize, nextBin, true);
        lastBin[static_cast<std::size_t>(nbsize - 1)] = fileSize;
        ZPTREC(lib, IFLTAB, lastBin, nbsize, nextBin, true);
        remaining = perBlock - 1;
        nextBin = fileSize;
        std::array<int32_t, 1> zero = {0};
        ZPTREC(lib, IFLTAB, zero, 1, nextBin, true);
        std::array<int32_t, 1> count = {static_cast<int32_t>(blockWords)};
        ZPTREC(lib, IFLTAB, count, -1, nextBin, false);
        BufferPool& bufpol = lib.BUFPOL;
        if (bufpol.JBUFF >= 1 && bufpol.JBUFF <= kBufferCount) {
            bufpol.buffer(bufpol.JBUFF).saveRecord = true;
        }
        fileSize = static_cast<int32_t>(fileSize + blockWords);
        iflWord(IFLTAB, ifl::kEndWritten) = fileSize;
    } else {
        --remaining;
    }

    look.JPNBIN = 1;
    std::fill(look.binBuffer.begin(), look.binBuffer.end(), 0);
    look.binAddress = nextBin;
    if (remaining > 0) {
        nextBin += nbsize;
    }
    if (messageAt(lib, msg::kTraceWords)) {
        writeMessage(lib, "-----RBX---Debug:  Exit  ZNWBIN");
    }
}

}  // namespace kavri
