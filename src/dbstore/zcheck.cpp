// Looking a pathname up: the remembered last lookup, else through the hash
// code to the pathname bins and along their chain.
#include <array>
#include <limits>
#include <stdexcept>
#include <string>

#include "common/text.h"
#include "dbstore/dbstore.h"
#include "dbstore/library_state.h"
#include "dbstore/messages.h"
#include "dbstore/packed_path.h"
#include "dbstore/word_text.h"

namespace kavri {

namespace {

constexpr int32_t kTableLevel = 10;  // the hash table's entry
constexpr int32_t kTraceLevel = 12;  // entry, exit and the remembered lookup

// The smallest bin that holds an entry and its two reserved words.
constexpr int32_t kSmallestBin = kBinEntryFixed + bin::kEntrySlack + 1;

// Holds an address computed in 64 bits at the limit of the range, where a plain conversion could
// wrap round to some other place in the file.
int32_t saturate(int64_t value) {
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// Reports the place through look, so its bin address and position must still be those of the bad
// entry. npathRead is the length found there; for a chain that loops, the caller passes the
// entry's status instead.
[[noreturn]] void damagedEntry(LibraryState& lib, Ifltab IFLTAB, const LookupState& look,
                               std::string_view path, int32_t npathRead) {
    ZDAMAG(lib, IFLTAB,
           {.ICODE = fault::kDamagedFile,
            .CSUB = "ZCHECK",
            .IPARM = look.JPNBIN,
            .IADD = look.binAddress,
            .CPATH = path,
            .NPATH = static_cast<int32_t>(path.size()),
            .CREAD = " ",
            .NREAD = npathRead});
}

// The bin size of the file, which must hold at least one entry and fit a
// record.
int32_t binSize(LibraryState& lib, Ifltab IFLTAB) {
    const int32_t nbsize = permWord(IFLTAB, perm::kNbsize);
    if (nbsize < kSmallestBin || nbsize > kRecordWords) {
        ZDAMAG(lib, IFLTAB, {.ICODE = fault::kBadKtable, .CSUB = "ZCHECK", .IPARM = nbsize});
    }
    return nbsize;
}

// The size is set before the read because it decides how many words are fetched. The address is
// kept since supersede writes the bin back to it and ZCHECK remembers it for the next lookup.
// JPNBIN is left to the caller.
void readBin(LibraryState& lib, Ifltab IFLTAB, LookupState& look, int32_t address) {
    look.setBinSize(binSize(lib, IFLTAB));
    look.binAddress = address;
    ZGTREC(lib, IFLTAB, look.bin(), look.nbsize, address, false);
}

// The remembered lookup is of this pathname, in this file.
bool remembered(Ifltab IFLTAB, const LookupState& look, const PackedPath& path) {
    // The lookup state is shared by all files of the library, while the remembered pathname is in
    // each file's own table. The owner test therefore fails once another file has been looked up
    // in between. The open number tells two openings with the same handle apart.
    return iflWord(IFLTAB, ifl::kLastNpath) == path.size() &&
           look.ownerHandle == iflWord(IFLTAB, ifl::kHandle) &&
           look.ownerOpenNumber == iflWord(IFLTAB, ifl::kOpenNumber) &&
           path.matches(IFLTAB, ifl::kLastPath);
}

// The remembered "found" still holds: the entry at the remembered place of
// the remembered bin is not deleted and holds the pathname. What the entry
// says of the record is taken afresh from the bin, since another process may
// have rewritten the record since.
bool stillThere(LibraryState& lib, Ifltab IFLTAB, LookupState& look, const PackedPath& path) {
    readBin(lib, IFLTAB, look, iflWord(IFLTAB, ifl::kLastBinAddress));
    const int32_t j = iflWord(IFLTAB, ifl::kLastBinPosition);
    const int32_t npath = path.size();
    const int klen = bin::pathWords(npath);
    // The position comes from the table and the bin may have changed, so the last word used below
    // must lie in front of the bin's reserved words before any of the entry is read.
    if (j < 1 || j + klen + bin::kZero > look.nbsize - bin::kEntrySlack) {
        return false;
    }
    look.JPNBIN = j;
    const int32_t status = look.binWord(j);
    if (status == bin::kEndOfList || status == bin::kDeleted ||
        look.binWord(j + bin::kNpath) != npath || !path.matches(look.bin(), j + bin::kPath)) {
        return false;
    }
    // Refreshes the remembered values from the bin just read; ZCHECK returns its lengths from
    // these words.
    iflWord(IFLTAB, ifl::kLastInfoAddress) = look.binWord(j + klen + bin::kInfoAddress);
    iflWord(IFLTAB, ifl::kLastDataType) = look.binWord(j + klen + bin::kDataType);
    iflWord(IFLTAB, ifl::kLastNuhead) = look.binWord(j + klen + bin::kNuhead);
    iflWord(IFLTAB, ifl::kLastNdata) = look.binWord(j + klen + bin::kNdata);
    return true;
}

// A deleted record of the same pathname is superseded by the one about to
// be written: its entry and its information block get status 4.
void supersede(LibraryState& lib, Ifltab IFLTAB, LookupState& look, int klen) {
    look.binWord(look.JPNBIN) = bin::kSuperseded;
    ZPTREC(lib, IFLTAB, look.bin(), look.nbsize, look.binAddress, false);
    // The entry leads to the information block. Its first two words, flag and status, are all that
    // is needed, and writing back only those leaves the rest of the block alone.
    const int32_t address = look.binWord(look.JPNBIN + klen + bin::kInfoAddress);
    std::array<int32_t, 2> head{};
    ZGTREC(lib, IFLTAB, head, 2, address, false);
    // Changed only when the words really begin an information block that is marked deleted, so an
    // entry with a wrong address does not overwrite other data.
    if (head[info::kFlag - 1] == kInfoFlag && head[info::kStatus - 1] == info::kDeleted) {
        head[info::kStatus - 1] = info::kSuperseded;
        ZPTREC(lib, IFLTAB, head, 2, address, false);
    }
}

// The full lookup; true when an active entry of the pathname was found, the
// lookup state then at its entry.
bool fullLookup(LibraryState& lib, Ifltab IFLTAB, LookupState& look, std::string_view path,
                const PackedPath& packed, bool force) {
    const auto npath = static_cast<int32_t>(path.size());
    // False until a bin for the hash code is known. The caller can so tell a hash code without a
    // bin from a bin that lacks the pathname.
    look.inTable = false;
    look.entriesExamined = 0;
    // The state belongs to this file from here on, which makes the remembered lookups of other
    // files unusable.
    look.ownerHandle = iflWord(IFLTAB, ifl::kHandle);
    look.ownerOpenNumber = iflWord(IFLTAB, ifl::kOpenNumber);
    const int32_t ktable = permWord(IFLTAB, perm::kKtable);
    if (ktable != kDynamicTable && ktable != kStableTable) {
        writeMessage(lib, " IFLTAB CORRUPT IN ZCHECK, KTABLE DOES NOT MATCH");
        ZFAULT(lib, IFLTAB,
               {.ICODE = fault::kBadKtable, .CSUB = "ZCHECK", .IPARM = ktable, .CMESS = " "});
    }
    look.setBinSize(binSize(lib, IFLTAB));
    const int32_t hsize = permWord(IFLTAB, perm::kHsize);
    if (hsize < 1) {
        ZDAMAG(lib, IFLTAB, {.ICODE = fault::kBadKtable, .CSUB = "ZCHECK", .IPARM = hsize});
    }
    ZHASH(lib, path, npath, hsize, look.hashCode);

    int32_t address = 0;
    // A dynamic table holds the address of the first bin for each hash code, with 0 where there is
    // none yet. A stable table has no such words: its first bins lie one after the other, and the
    // address is computed.
    if (ktable == kDynamicTable) {
        std::array<int32_t, 1> first{};
        ZGTREC(lib, IFLTAB, first, 1, perm::kHashTableBase + look.hashCode, false);
        address = first[0];
        if (messageAt(lib, kTableLevel)) {
            writeMessage(lib, "Table address:" + fmtInt(address, 10));
        }
        if (address == 0) {
            return false;
        }
    } else {
        // Hash codes count from 1. With the first bin at 1000, bins of 112 words and hash code 3
        // the address is 1000 + 2 * 112 = 1224.
        address = saturate(int64_t{permWord(IFLTAB, perm::kFirstBin)} +
                           (int64_t{look.hashCode} - 1) * look.nbsize);
    }
    look.inTable = true;

    // A chain longer than the file has bins is a loop.
    const int64_t mostBins = permWord(IFLTAB, perm::kFileSize) / look.nbsize + 1;
    // The first bin is counted already. With a file size of 10000 and bins of 112 words the limit
    // is 10000 / 112 + 1 = 90, so a step to a 91st bin is reported as damage instead of running
    // for ever.
    int64_t bins = 1;
    readBin(lib, IFLTAB, look, address);
    look.JPNBIN = 1;
    while (look.JPNBIN <= look.nbsize - bin::kEntrySlack) {
        const int32_t status = look.binWord(look.JPNBIN);
        if (status == bin::kEndOfList) {
            // JPNBIN stays at the end mark and the last bin of the chain stays in the lookup
            // state.
            return false;
        }
        // A continuation mark is counted like an entry; the end mark is not.
        ++look.entriesExamined;
        if (status == bin::kContinued) {
            if (++bins > mostBins) {
                damagedEntry(lib, IFLTAB, look, path, status);
            }
            // The address of the next bin is passed by value, so it has been taken out of the
            // present bin before readBin overwrites that bin.
            readBin(lib, IFLTAB, look, look.binWord(look.nbsize - bin::kChainFromEnd));
            look.JPNBIN = 1;
            continue;
        }
        const int32_t npathRead = look.binWord(look.JPNBIN + bin::kNpath);
        // The length decides where the other fields of the entry and the next entry lie, so a bad
        // one must stop the walk before it is used.
        if (npathRead < 1 || npathRead > kMaxPathChars) {
            damagedEntry(lib, IFLTAB, look, path, npathRead);
        }
        // Taken from the entry's own length, not from that of the pathname sought, since entries
        // that do not match must be stepped over correctly too.
        const int klen = bin::pathWords(npathRead);
        if (look.JPNBIN + klen + bin::kZero > look.nbsize - bin::kEntrySlack) {
            damagedEntry(lib, IFLTAB, look, path, npathRead);
        }
        const bool same =
            npathRead == npath && packed.matches(look.bin(), look.JPNBIN + bin::kPath);
        if (same && status == bin::kActive) {
            return true;
        }
        // The search goes on after this, because an active entry of the same pathname may still
        // follow further along the chain.
        if (same && status == bin::kDeleted && force) {
            supersede(lib, IFLTAB, look, klen);
        }
        look.JPNBIN += bin::entryLength(klen);
    }
    // A bin that is filled to its reserved words without an end or continuation mark also ends the
    // search.
    return false;
}

void traceExit(LibraryState& lib, Ifltab IFLTAB, bool LFOUND, bool inTable) {
    if (messageAt(lib, kTraceLevel)) {
        writeMessage(
            lib, "-----RBX---Debug:  Exit ZCHECK;  Unit:" + fmtInt(iflWord(IFLTAB, ifl::kUnit), 4) +
                     "  Found: " + fmtLogical(LFOUND, 1) + "  In table: " + fmtLogical(inTable, 1));
    }
}

}  // namespace

// A remembered "found" is checked against its bin, and when it no longer holds the full lookup
// follows. A remembered "not found" is taken as it is unless a full lookup is forced. Either way
// the lookup state in lib.lookup is left for the caller, along with the result.
ZcheckResult ZCHECK(LibraryState& lib, Ifltab IFLTAB, const ZcheckRequest& q) {
    if (q.NPATH < 1 || q.NPATH > kMaxPathChars) {
        throw std::invalid_argument("ZCHECK: pathname length outside 1..80");
    }
    // CPATH(1:NPATH), blank-padded when CPATH is shorter.
    const auto npath = static_cast<std::size_t>(q.NPATH);
    std::string padded;
    if (q.CPATH.size() < npath) padded = fixedText(q.CPATH, npath);
    // path is a view into either the caller's text or padded, so padded must live as long as path
    // is used. NPATH is at least 1, so an empty padded means that no padding was needed.
    const std::string_view path = padded.empty() ? q.CPATH.substr(0, npath) : padded;
    if (messageAt(lib, kTraceLevel)) {
        writeMessage(lib, "-----RBX---Debug:  Enter ZCHECK;  Unit:" +
                              fmtInt(iflWord(IFLTAB, ifl::kUnit), 4) +
                              ",  NPATH:" + fmtInt(q.NPATH, 4));
        writeMessage(lib, std::string("Pathname: ").append(path));
    }
    ZcheckResult r;
    LookupState& look = lib.lookup;
    const bool force = lib.LIBSET.forceFullLookup;

    // Packed once here, so that entries can be compared in the form in which the bins hold them,
    // without unpacking each one.
    const PackedPath packed(path);

    if (remembered(IFLTAB, look, packed)) {
        const bool inTable = iflWord(IFLTAB, ifl::kLastInTable) == ifl::kYes;
        if (iflWord(IFLTAB, ifl::kLastFound) == ifl::kYes) {
            if (messageAt(lib, kTraceLevel)) {
                writeMessage(lib, "-*- Record Previously Checked: Found  -*-");
            }
            if (stillThere(lib, IFLTAB, look, packed)) {
                // stillThere has set the bin, its address and the position; these two fields
                // complete the state that a full lookup would leave.
                look.inTable = inTable;
                look.NPP = bin::pathWords(q.NPATH);
                r.LFOUND = true;
                r.NUHEAD = iflWord(IFLTAB, ifl::kLastNuhead);
                r.NDATA = iflWord(IFLTAB, ifl::kLastNdata);
                traceExit(lib, IFLTAB, r.LFOUND, look.inTable);
                return r;
            }
        } else {
            if (messageAt(lib, kTraceLevel)) {
                writeMessage(lib, "-*- Record Previously Checked: NOT Found  -*-");
            }
            // When forced, the full lookup must run even for a pathname known to be absent,
            // because only there are its deleted entries marked as superseded.
            if (!force) {
                // The lookup state is still that of the remembered lookup.
                traceExit(lib, IFLTAB, r.LFOUND, look.inTable);
                return r;
            }
        }
    }

    look.NPP = bin::pathWords(q.NPATH);
    if (fullLookup(lib, IFLTAB, look, path, packed, force)) {
        // The entry found has the same length as the pathname sought, so NPP is also the length in
        // words of the entry's pathname.
        const int klen = look.NPP;
        const int j = look.JPNBIN;
        r.LFOUND = true;
        r.NUHEAD = look.binWord(j + klen + bin::kNuhead);
        r.NDATA = look.binWord(j + klen + bin::kNdata);
        iflWord(IFLTAB, ifl::kLastBinAddress) = look.binAddress;
        iflWord(IFLTAB, ifl::kLastBinPosition) = j;
        iflWord(IFLTAB, ifl::kLastInfoAddress) = look.binWord(j + klen + bin::kInfoAddress);
        iflWord(IFLTAB, ifl::kLastDataType) = look.binWord(j + klen + bin::kDataType);
        iflWord(IFLTAB, ifl::kLastNuhead) = r.NUHEAD;
        iflWord(IFLTAB, ifl::kLastNdata) = r.NDATA;
        iflWord(IFLTAB, ifl::kLastFound) = ifl::kYes;
        iflWord(IFLTAB, ifl::kLastInTable) = ifl::kYes;
    } else {
        // The remembered bin address, position and lengths keep their older values here, so they
        // may be used only while the found mark says yes.
        iflWord(IFLTAB, ifl::kLastFound) = ifl::kNo;
        iflWord(IFLTAB, ifl::kLastInTable) = look.inTable ? ifl::kYes : ifl::kNo;
    }
    // Stored after either outcome, so that a repeated question about an absent pathname can be
    // answered without reading the bins again.
    iflWord(IFLTAB, ifl::kLastNpath) = q.NPATH;
    words::putPacked(lib, IFLTAB, ifl::kLastPath, path, q.NPATH);
    traceExit(lib, IFLTAB, r.LFOUND, look.inTable);
    return r;
}

}  // namespace kavri
