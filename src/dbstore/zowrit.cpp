// Replacing a record: in place when its parts do not grow, else at the end
// of the file, the old information block marked obsolete and its words
// counted as inactive.
#include <algorithm>
#include <limits>
#include <string>

#include "dbstore/dbstore.h"
#include "dbstore/library_state.h"
#include "dbstore/messages.h"
#include "dbstore/record_writer.h"
#include "dbstore/word_text.h"

namespace kavri {

namespace {

// The information block does not carry the pathname that points to it.
[[noreturn]] void damagedBlock(LibraryState& lib, Ifltab IFLTAB, const LookupState& look,
                               std::span<const int32_t> block, int32_t infoAddress,
                               const std::string& path) {
    writeBlankLines(lib, 1);
    writeMessage(lib, " RBX Debug Information:");
    writeMessage(lib, "  JPNBIN:" + fmtInt(look.JPNBIN, 6) + "  Hash:" + fmtInt(look.hashCode, 6) +
                          "  Bin Address:" + fmtInt(look.binAddress, 10));
    const int32_t unit = lib.messageUnit;
    writeMessage(lib, " INFO Block:");
    ZDUMPW(lib, unit, block, infoAddress, static_cast<int32_t>(block.size()));
    writeBlankLines(lib, 1);
    writeMessage(lib, " Pathname Bin:");
    ZDUMPW(lib, unit, look.bin(), look.binAddress, look.nbsize);
    const int32_t nread = block[info::kNpath - 1];
    // The length comes from a block that failed its check, so it is held between 1 and the length
    // of the expected path: for a path of 30 characters, 5000 becomes 30 and -7 becomes 1. NREAD
    // still reports it as read.
    const int shown = std::clamp<int32_t>(nread, 1, static_cast<int32_t>(path.size()));
    const std::string read = words::getPacked(lib, block, info::kPath, shown);
    ZDAMAG(lib, IFLTAB,
           {.ICODE = fault::kDamagedFile,
            .CSUB = "ZRDINF",
            .IPARM = infoAddress,
            .IADD = infoAddress,
            .CPATH = path,
            .NPATH = static_cast<int32_t>(path.size()),
            .CREAD = read,
            .NREAD = nread});
}

}  // namespace

// Needs JPNBIN and the bin buffer to stand at the record's existing entry. The old information
// block is read into infoBuffer and checked, then altered there and written back, so whatever is
// not set again carries over from the old record.
void ZOWRIT(LibraryState& lib, Ifltab IFLTAB, const RecordWriteRequest& q) {
    const writer::PartLengths parts{q.NIHEAD, q.NCHEAD, q.NUHEAD, q.NDATA};
    const std::string path = writer::beginRequest(lib, IFLTAB, "ZOWRIT", q.CPATH, q.NPATH, parts);
    LookupState& look = lib.lookup;
    const int npp = look.NPP;

    int32_t& fileSize = permWord(IFLTAB, perm::kFileSize);
    bool sectionChanged = writer::stampOpening(lib, IFLTAB);
    bool binChanged = false;

    BufferPool& bufpol = lib.BUFPOL;
    if (bufpol.JBUFF >= 1 && bufpol.JBUFF <= kBufferCount) {
        bufpol.buffer(bufpol.JBUFF).saveRecord = true;
    }
    const int j = look.JPNBIN;
    // A reference into the bin buffer, with the old value copied beside it: a move changes the
    // entry through it, and the block is written at whatever address it holds at the end.
    int32_t& entryInfo = look.binWord(j + npp + bin::kInfoAddress);
    const int32_t oldAddress = entryInfo;
    std::span<int32_t> block =
        std::span<int32_t>(lib.infoBuffer).first(static_cast<std::size_t>(info::blockLength(npp)));
    ZGTREC(lib, IFLTAB, block, info::blockLength(npp), oldAddress, true);
    // Checked before anything is written, so that a wrong address in the bin cannot get another
    // record's block marked obsolete.
    if (block[info::kNpath - 1] != q.NPATH ||
        words::getPacked(lib, block, info::kPath, q.NPATH) != path) {
        damagedBlock(lib, IFLTAB, look, block, oldAddress, path);
    }
    auto word = [&](int n) -> int32_t& {
        return block[static_cast<std::size_t>(info::field(npp, n) - 1)];
    };

    const int64_t oldTotal = int64_t{word(info::kNihead)} + word(info::kNchead) +
                             word(info::kNuhead) + word(info::kNdata);
    const int64_t newTotal = parts.total();
    // Only the totals count: old parts of 10, 0, 5 and 100 words and new ones of 0, 0, 5 and 110
    // both make 115, so the record stays in place although its data grew.
    if (newTotal > oldTotal) {
        // Moved to the end of the file.
        block[info::kStatus - 1] = info::kObsolete;
        writer::traceStep(lib, "-ZOWRIT: Store old obsolete info");
        // The old block must go out now, with its old lengths, because the same buffer is turned
        // into the new block below.
        ZPTREC(lib, IFLTAB, block, info::blockLength(npp), oldAddress, false);
        permWord(IFLTAB, perm::kInactiveWords) = static_cast<int32_t>(
            permWord(IFLTAB, perm::kInactiveWords) + kInfoFixed + npp + oldTotal);
        entryInfo = fileSize;
        look.binWord(j + npp + bin::kNuhead) = q.NUHEAD;
        look.binWord(j + npp + bin::kNdata) = q.NDATA;
        look.binWord(j + npp + bin::kLogicalCount) = writer::logicalCount(lib, q.NDATA);
        binChanged = true;
        sectionChanged = true;
        iflWord(IFLTAB, ifl::kLastNpath) = 0;
        block[info::kStatus - 1] = info::kCurrent;
        fileSize += kInfoFixed + npp;
        fileSize = static_cast<int32_t>(writer::layOutParts(block, npp, fileSize, parts));
        word(info::kLogicalCount) = writer::logicalCount(lib, q.NDATA);
    } else {
        // In place.
        if (look.binWord(j + npp + bin::kNdata) != q.NDATA ||
            look.binWord(j + npp + bin::kNuhead) != q.NUHEAD) {
            // The entry carries only these two lengths, so a change in the other two parts alone
            // leaves the bin unwritten.
            look.binWord(j + npp + bin::kNuhead) = q.NUHEAD;
            look.binWord(j + npp + bin::kNdata) = q.NDATA;
            look.binWord(j + npp + bin::kLogicalCount) = writer::logicalCount(lib, q.NDATA);
            binChanged = true;
            iflWord(IFLTAB, ifl::kLastNpath) = 0;
        }
        if (newTotal < oldTotal) {
            // Shrinking from 115 to 100 words counts 15 as inactive. The block then says 100, so
            // growing later to 110 moves the record and counts just those 100 and the block: no
            // word is counted twice.
            permWord(IFLTAB, perm::kInactiveWords) = static_cast<int32_t>(
                permWord(IFLTAB, perm::kInactiveWords) + (oldTotal - newTotal));
            sectionChanged = true;
        }
        // Laid out again from where the first part already starts; the returned end is not used,
        // as the file size stays the same.
        writer::layOutParts(block, npp, word(info::kIheadAddress), parts);
    }

    if (binChanged) {
        writer::traceStep(lib, "-ZOWRIT:  new size, update bin");
        ZPTREC(lib, IFLTAB, look.bin(), look.nbsize, look.binAddress, true);
    }
    int32_t& version = word(info::kRecordVersion);
    // Stays at the largest value instead of overflowing.
    if (version < std::numeric_limits<int32_t>::max()) {
        ++version;
    }
    writer::stampWrite(lib, block, npp);
    writer::traceStep(lib, "-ZOWRIT:  Store info block");
    ZPTREC(lib, IFLTAB, block, info::blockLength(npp), entryInfo, true);
    // True after a move, after a shrink, or when stampOpening asked for it; a rewrite of equal
    // total size otherwise leaves the section alone.
    if (sectionChanged) {
        writer::traceStep(lib, "-ZOWRIT:  Update root");
        ZPTREC(lib, IFLTAB, permSection(IFLTAB), kPermWords, 1, true);
    }
    writer::resetRecordSettings(lib);
    writer::traceExit(lib, "ZOWRIT");
}

}  // namespace kavri
