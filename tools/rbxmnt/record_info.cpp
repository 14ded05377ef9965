/*
 * Loads the information block that a bin entry points to, takes its fields into a RecordInfo and
 * compares them with the entry. The checks run from the outside in: the address, the flag, the
 * pathname, then the four parts, and a failure in one of these ends the reading without a result.
 * Later disagreements are added to the findings while the record is still returned, so a result
 * does not mean that nothing was found.
 */
#include "rbxmnt/record_info.h"

#include <array>

#include "dbstore/bin_entry.h"
#include "dbstore/info_block.h"
#include "timeseries/compression/compress_layout.h"

namespace kavri::rbxmnt {

namespace {

// The information-block status that goes with an entry status.
int32_t blockStatusFor(int32_t entryStatus) {
    // Any entry status other than active or deleted, an unknown one included, expects a superseded
    // block.
    switch (entryStatus) {
        case bin::kActive:
            return info::kCurrent;
        case bin::kDeleted:
            return info::kDeleted;
        default:
            return info::kSuperseded;
    }
}

}  // namespace

// Needs infoAddress and npp set first, since the block grows with the pathname's length in words.
int64_t RecordInfo::blockEnd() const {
    return infoAddress + info::blockLength(npp);
}

std::optional<RecordInfo> readRecordInfo(const FileImage& image, const FileLayout& layout,
                                         const BinEntry& entry, Findings& findings) {
    const std::string& path = entry.path;
    // Structural faults and disagreements go through problem; field values out of range go through
    // inRecord.
    auto problem = [&](const std::string& text) { findings.add(path + ": " + text); };
    auto inRecord = [&](const std::string& text) { findings.addInRecord(path, text); };
    RecordInfo r;
    r.path = path;
    r.infoAddress = entry.infoAddress;
    r.npp = bin::pathWords(entry.npath);
    const int64_t a = r.infoAddress;
    // Both range tests come before the load, so a wild address is reported instead of read. This
    // one uses the size the layout gives; the next catches a block that fits that size but not
    // what can be read from disk.
    if (a < layout.firstBin || r.blockEnd() > layout.fileSize) {
        problem("information block address " + num(a) + " lies outside the records");
        return std::nullopt;
    }
    if (r.blockEnd() > layout.readableEnd) {
        problem("the information block at " + num(a) + " lies beyond the end of the file on disk");
        return std::nullopt;
    }
    WordBlock block(image);
    block.load(a, info::blockLength(r.npp));
    if (block.word(a + info::kFlag - 1) != kInfoFlag) {
        problem("no information block at " + num(a) + " (flag word " +
                num(block.word(a + info::kFlag - 1)) + ")");
        return std::nullopt;
    }
    const int32_t npath = block.word(a + info::kNpath - 1);
    // The stored length is checked before it is used to take text from the block. A length out of
    // range leaves the name empty, and the message then shows empty parentheses.
    const std::string stored =
        npath >= 1 && npath <= kMaxPathChars ? block.text(a + info::kPath - 1, npath) : "";
    if (npath != entry.npath || stored != path) {
        problem("the information block at " + num(a) + " carries another pathname (" + stored +
                ")");
        return std::nullopt;
    }
    // Addresses and field numbers both count from 1, hence the - 1: field 1 of a block at address
    // 500 is word 500 + 1 - 1 = 500.
    auto word = [&](int n) { return block.word(a + info::field(r.npp, n) - 1); };
    auto text = [&](int n, int chars) { return block.text(a + info::field(r.npp, n) - 1, chars); };
    r.status = block.word(a + info::kStatus - 1);
    r.version = word(info::kRecordVersion);
    r.program = text(info::kProgram, kProgramChars);
    r.date = text(info::kDate, kDateChars);
    r.time = text(info::kTime, kTimeChars);
    r.tag = text(info::kTag, kTagChars);
    r.dataType = word(info::kDataType);
    r.scheme = word(info::kCompression);
    r.quality = word(info::kQualityFlags);
    r.precision = word(info::kPrecision);
    r.logical = word(info::kLogicalCount);
    r.internalHeader = {word(info::kIheadAddress), word(info::kNihead)};
    r.compressionHeader = {word(info::kCheadAddress), word(info::kNchead)};
    r.userHeader = {word(info::kUheadAddress), word(info::kNuhead)};
    r.data = {word(info::kDataAddress), word(info::kNdata)};

    const std::array<const Part*, 4> parts = {&r.internalHeader, &r.compressionHeader,
                                              &r.userHeader, &r.data};
    for (const Part* p : parts) {
        // An empty part must pass too: its address still has to lie between the block's end and
        // the readable end.
        if (p->length < 0 || p->address < r.blockEnd() ||
            p->address + int64_t{p->length} > layout.readableEnd) {
            problem("a part of " + num(p->length) + " words at " + num(p->address) +
                    " lies outside the record's place in the file or beyond its end on disk");
            return std::nullopt;
        }
    }
    // Each part must start where the one before ended. With the block's end at 500 and lengths 8,
    // 0, 20 and 100, the expected addresses are 500, 508, 508 and 528. The loop stops at the first
    // mismatch, so a misplaced part gives one finding and not one for each part after it.
    int64_t next = r.blockEnd();
    for (const Part* p : parts) {
        if (p->address != next) {
            problem("the headers and data do not follow the information block in order");
            break;
        }
        next += p->length;
    }

    if (r.status != blockStatusFor(entry.status)) {
        problem("information block status " + num(r.status) + " for entry status " +
                num(entry.status));
    }
    if (word(info::kZero1) != 0 || word(info::kZero2) != 0 || word(info::kZero3) != 0) {
        problem("reserved words of the information block are not zero");
    }
    if (entry.nuhead != r.userHeader.length || entry.ndata != r.data.length ||
        entry.logical != r.logical || entry.dataType != r.dataType || entry.tag != r.tag) {
        problem("the bin entry and the information block disagree");
    }
    if (r.version < 1) {
        inRecord("version " + num(r.version));
    }
    if (r.scheme < 0 || r.scheme > compress::kMaxScheme) {
        inRecord("compression scheme " + num(r.scheme));
    }
    if (r.quality != 0 && r.quality != 1) {
        inRecord("quality-flag indicator " + num(r.quality));
    }
    return r;
}

}  // namespace kavri::rbxmnt
