#include "rbxmnt/record_copy.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "dbstore/dbstore.h"
#include "dbstore/library_state.h"
#include "rbxmnt/file_contents.h"

namespace kavri::rbxmnt {

namespace {

constexpr int kTagWords = kTagChars / kCharsPerWord;

std::string setting(const std::string& text) {
    std::string s = text.substr(0, kSettingText);
    s.resize(kSettingText, ' ');
    return s;
}

// What the writer stamps on the record comes from the pending settings; the
// ones the record keeps are set to its own values.
void stageSettings(LibraryState& lib, const RecordInfo& r) {
    PendingSettings& s = lib.LIBSET;
    s.tag = setting(r.tag);
    s.dataType = r.dataType;
    s.compression = r.scheme;
    s.qualityFlags = r.quality;
    s.logicalCount = r.logical > 0 ? r.logical : -1;
    s.recordVersion = r.version;
    s.precision = r.precision;
    s.programName = setting(r.program);
    s.dateText = setting(r.date);
    s.timeText = setting(r.time);
}

void writeWords(LibraryState& lib, Table& target, std::vector<int32_t> words, int64_t address) {
    ZPTREC(lib, target, words, static_cast<int32_t>(words.size()), static_cast<int32_t>(address),
           false);
}

// The writer makes a tag when the record's begins with a blank and takes the
// data length when it has no number of values; both are put back as the
// record had them, in the entry and in the information block, and the tag
// counter the writer advanced is set back.
void restoreFields(LibraryState& lib, Table& target, const FileImage& source, const RecordInfo& r,
                   int32_t tagCounter) {
    const auto npath = static_cast<int32_t>(r.path.size());
    if (!ZCHECK(lib, target, {.CPATH = r.path, .NPATH = npath}).LFOUND) {
        throw std::logic_error("a record just written is not found");
    }
    const int64_t entry =
        int64_t{iflWord(target, ifl::kLastBinAddress)} + iflWord(target, ifl::kLastBinPosition) - 1;
    const int64_t block = iflWord(target, ifl::kLastInfoAddress);
    const std::vector<int32_t> tag =
        source.words(r.infoAddress + info::field(r.npp, info::kTag) - 1, kTagWords);
    writeWords(lib, target, tag, entry + r.npp + bin::kTag);
    writeWords(lib, target, tag, block + info::field(r.npp, info::kTag) - 1);
    writeWords(lib, target, {r.logical}, entry + r.npp + bin::kLogicalCount);
    writeWords(lib, target, {r.logical}, block + info::field(r.npp, info::kLogicalCount) - 1);
    permWord(target, perm::kTagCounter) = tagCounter;
    iflWord(target, ifl::kLastNpath) = -1;  // the lookup remembered is not to be trusted
}

}  // namespace

void copyRecord(LibraryState& lib, Table& target, const FileImage& source, const RecordInfo& r) {
    const auto npath = static_cast<int32_t>(r.path.size());
    if (ZCHECK(lib, target, {.CPATH = r.path, .NPATH = npath}).LFOUND) {
        throw std::logic_error("a record copied twice");
    }
    stageSettings(lib, r);
    const int32_t tagCounter = permWord(target, perm::kTagCounter);
    ZNWRIT(lib, target,
           {.CPATH = r.path,
            .NPATH = npath,
            .NIHEAD = r.internalHeader.length,
            .NCHEAD = r.compressionHeader.length,
            .NUHEAD = r.userHeader.length,
            .NDATA = r.data.length});
    const std::span<const int32_t> block(lib.infoBuffer);
    auto address = [&](int field) {
        return block[static_cast<std::size_t>(info::field(r.npp, field) - 1)];
    };
    const std::pair<const Part*, int> parts[] = {{&r.internalHeader, info::kIheadAddress},
                                                 {&r.compressionHeader, info::kCheadAddress},
                                                 {&r.userHeader, info::kUheadAddress},
                                                 {&r.data, info::kDataAddress}};
    for (const auto& [part, field] : parts) {
        if (part->length > 0) writeWords(lib, target, partWords(source, *part), address(field));
    }
    if (r.tag.front() == ' ' || r.logical <= 0) {
        restoreFields(lib, target, source, r, tagCounter);
    }
    ZBDUMP(lib, target, 2);
}

}  // namespace kavri::rbxmnt
