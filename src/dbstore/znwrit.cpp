// Creating a record: its entry in the bin the lookup stopped at (or in a new
// or chained bin), its information block at the end of the file, and room
// for its four parts after the block.
#include <algorithm>
#include <array>
#include <string>

#include "dbstore/dbstore.h"
#include "dbstore/library_state.h"
#include "dbstore/record_writer.h"
#include "dbstore/word_text.h"

namespace kavri {

// Relies on lib.lookup as the search for this pathname left it: inTable, JPNBIN and the bin buffer
// decide where the entry goes. The bin is written first, then the information block, then the
// permanent section; the parts only get their room here.
void ZNWRIT(LibraryState& lib, Ifltab IFLTAB, const RecordWriteRequest& q) {
    const writer::PartLengths parts{q.NIHEAD, q.NCHEAD, q.NUHEAD, q.NDATA};
    const std::string path = writer::beginRequest(lib, IFLTAB, "ZNWRIT", q.CPATH, q.NPATH, parts);
    PendingSettings& settings = lib.LIBSET;
    LookupState& look = lib.lookup;
    const int npp = look.NPP;

    int32_t& fileSize = permWord(IFLTAB, perm::kFileSize);
    iflWord(IFLTAB, ifl::kLastNpath) = -1;

    if (look.entriesExamined == 0) {
        writer::countUp(permWord(IFLTAB, perm::kHashCodesInUse));
        if (permWord(IFLTAB, perm::kKtable) == kStableTable) {
            writer::countUp(permWord(IFLTAB, perm::kBinsInUse));
        }
    }
    // Keeps the longest search and its hash code: with a maximum of 5, a search of 7 replaces
    // both, while another of 5 leaves the earlier hash code.
    if (permWord(IFLTAB, perm::kMaxEntries) < look.entriesExamined) {
        permWord(IFLTAB, perm::kMaxEntries) = look.entriesExamined;
        permWord(IFLTAB, perm::kMaxEntriesHash) = look.hashCode;
    }

    if (!look.inTable) {
        writer::traceStep(lib, "-ZNWRIT:  Write new path bin");
        ZNWBIN(lib, IFLTAB);
        writer::traceStep(lib, "-ZNWRIT:  Save bin add in index");
        std::array<int32_t, 1> address = {look.binAddress};
        ZPTREC(lib, IFLTAB, address, 1, perm::kHashTableBase + look.hashCode, true);
    } else if (!bin::entryFits(look.JPNBIN, npp, look.nbsize)) {
        writer::traceStep(lib, "-ZNWRIT:  Add another path bin");
        // Marked before the call, because ZNWBIN writes this full bin out with its chain address,
        // then clears the same buffer for the new bin and sets JPNBIN to 1.
        look.binWord(look.JPNBIN) = bin::kContinued;
        ZNWBIN(lib, IFLTAB);
    }

    // The entry.
    const int32_t j = look.JPNBIN;
    // Taken only after ZNWBIN, which raises this same file size word when it appends a block of
    // bins; an earlier value would put the information block on top of them.
    const int32_t infoAddress = fileSize;
    look.binWord(j + bin::kStatus) = bin::kActive;
    look.binWord(j + bin::kNpath) = q.NPATH;
    words::putPacked(lib, look.bin(), j + bin::kPath, path, q.NPATH);
    look.binWord(j + npp + bin::kInfoAddress) = infoAddress;
    look.binWord(j + npp + bin::kNuhead) = q.NUHEAD;
    look.binWord(j + npp + bin::kNdata) = q.NDATA;
    look.binWord(j + npp + bin::kLogicalCount) = writer::logicalCount(lib, q.NDATA);
    look.binWord(j + npp + bin::kHashCode) = look.hashCode;
    look.binWord(j + npp + bin::kTag + 1) = 0;
    look.binWord(j + npp + bin::kZero) = 0;
    writer::countUp(permWord(IFLTAB, perm::kRecordCount));
    look.binWord(j + npp + bin::kDataType) = settings.dataType;
    if (settings.tag.empty() || settings.tag.front() == ' ') {
        ZTAGGN(settings.tag, path, IFLTAB);
    }
    words::putText(look.bin(), j + npp + bin::kTag, settings.tag, kTagChars);
    writer::traceStep(lib, "-ZNWRIT:  Store path bin ");
    ZPTREC(lib, IFLTAB, look.bin(), look.nbsize, look.binAddress, true);

    // The information block, then room for the parts.
    fileSize += kInfoFixed + npp;
    std::span<int32_t> block =
        std::span<int32_t>(lib.infoBuffer).first(static_cast<std::size_t>(info::blockLength(npp)));
    // The buffer is shared with ZOWRIT, so words left from another record would otherwise go out
    // with this block.
    std::fill(block.begin(), block.end(), 0);
    auto word = [&](int n) -> int32_t& {
        return block[static_cast<std::size_t>(info::field(npp, n) - 1)];
    };
    block[info::kFlag - 1] = kInfoFlag;
    block[info::kStatus - 1] = info::kCurrent;
    block[info::kNpath - 1] = q.NPATH;
    words::putPacked(lib, block, info::kPath, path, q.NPATH);
    // The parts start just past the block, at the size raised above, and the end that comes back
    // is the new file size.
    fileSize = static_cast<int32_t>(writer::layOutParts(block, npp, fileSize, parts));
    word(info::kLogicalCount) = writer::logicalCount(lib, q.NDATA);
    word(info::kRecordVersion) = settings.recordVersion;
    writer::stampWrite(lib, block, npp);
    words::putText(block, info::field(npp, info::kTag), settings.tag, kTagChars);
    writer::traceStep(lib, "-ZNWRIT:  Store info block");
    ZPTREC(lib, IFLTAB, block, info::blockLength(npp), infoAddress, true);

    writer::stampOpening(lib, IFLTAB);
    writer::traceStep(lib, "-ZNWRIT:  Update root");
    // Written whatever stampOpening returned, since the file size and the counts have changed.
    // Without it the next lock would read the old size back, and a later record would be laid over
    // this one.
    ZPTREC(lib, IFLTAB, permSection(IFLTAB), kPermWords, 1, true);

    writer::resetRecordSettings(lib);
    writer::traceExit(lib, "ZNWRIT");
}

}  // namespace kavri
