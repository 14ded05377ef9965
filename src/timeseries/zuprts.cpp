// ZUPRTS: updates a stored, uncompressed block in place in the file.
#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "dbstore/dbstore.h"
#include "dbstore/library_state.h"
#include "dbstore/messages.h"
#include "timeseries/block_update.h"
#include "timeseries/block_values.h"

namespace kavri {

namespace {

using namespace series;

constexpr int32_t kEnterLevel = 9;
constexpr int32_t kExitLevel = 12;

// Words and bytes both count from 1, so word 1 starts at byte 1 and word 2 at kCharsPerWord + 1.
constexpr int byteOfWord(int w) {
    return (w - 1) * kCharsPerWord + 1;
}

// The information block in the library's buffer, or an empty span when it
// does not hold a valid one.
std::span<int32_t> infoBlock(LibraryState& lib, int& npp) {
    // The span points into lib.infoBuffer itself, so edits through it change the library's state.
    // The path length is checked before npp is derived, because npp fixes the block length and the
    // place of its fields. On failure npp keeps the caller's value.
    auto& buffer = lib.infoBuffer;
    const int32_t npath = buffer[info::kNpath - 1];
    if (buffer[info::kFlag - 1] != kInfoFlag || npath < 1 || npath > kMaxPathChars) return {};
    npp = bin::pathWords(npath);
    return std::span<int32_t>(buffer).first(static_cast<std::size_t>(info::blockLength(npp)));
}

// Date, time, version, precision and program name of the write.
void refresh(LibraryState& lib, std::span<int32_t> block, int npp) {
    // Edits the buffer alone; ZUPRTS writes the block to the file afterwards.
    const PendingSettings& settings = lib.LIBSET;
    putChars(settings.dateText, kDateChars, block, byteOfWord(info::field(npp, info::kDate)));
    putChars(settings.timeText, kTimeChars, block, byteOfWord(info::field(npp, info::kTime)));
    int32_t& version = block[static_cast<std::size_t>(info::field(npp, info::kRecordVersion) - 1)];
    if (version < std::numeric_limits<int32_t>::max()) ++version;  // held at the largest word
    block[static_cast<std::size_t>(info::field(npp, info::kPrecision) - 1)] = settings.precision;
    putChars(settings.programName, kProgramChars, block,
             byteOfWord(info::field(npp, info::kProgram)));
}

// The merge of ZUPRTS: -901.0 alone counts as missing here.
bool replaces(int16_t IPLAN, float value, float stored, const LibraryOptions& options) {
    if (IPLAN == kPlanFillMissing) return stored == kMissing;
    // With a tolerance of 0.01 and 5.00 stored, 5.005 is dropped and 5.02 goes in.
    if (IPLAN == kPlanReplace && options.toleranceSet) {
        return std::fabs(value - stored) > options.tolerance;
    }
    return value != kMissing;
}

// Puts the date and time of this opening into the permanent section once.
void stampOpening(LibraryState& lib, Ifltab IFLTAB) {
    // A reference into IFLTAB, so setting it to 0 below makes later calls return early until it is
    // 1 again.
    int32_t& pending = iflWord(IFLTAB, ifl::kStampPending);
    if (pending != 1) return;
    const PendingSettings& settings = lib.LIBSET;
    std::span<int32_t> section = permSection(IFLTAB);
    putChars(settings.dateText, kDateChars, section, byteOfWord(perm::kWriteDate));
    putChars(settings.timeText, kTimeChars, section, byteOfWord(perm::kWriteTime));
    pending = 0;
    ZPTREC(lib, IFLTAB, section, kPermWords, 1, false);
}

}  // namespace

ZuprtsResult ZUPRTS(LibraryState& lib, Ifltab IFLTAB, const ZuprtsRequest& q) {
    ZuprtsResult result{.NSTART = q.NSTART};
    if (messageAt(lib, kEnterLevel)) {
        writeMessage(
            lib, "----RBX---Debug:  Enter ZUPRTS;  Unit:" + fmtInt(iflWord(IFLTAB, ifl::kUnit), 4));
    }
    const auto nvals = static_cast<std::size_t>(std::max<int16_t>(q.NVALS, 0));
    // Checked ahead of the first write, so short arrays throw with the file untouched.
    if (q.values.size() < nvals || (q.useFlags && q.flags.size() < nvals)) {
        throw std::out_of_range("ZUPRTS: arrays shorter than the values");
    }
    int npp = 0;
    std::span<int32_t> block = infoBlock(lib, npp);
    if (block.empty()) {
        result.error = true;
        return result;
    }
    refresh(lib, block, npp);
    ZPTREC(lib, IFLTAB, block, info::blockLength(npp), iflWord(IFLTAB, ifl::kLastInfoAddress),
           false);

    const int32_t npos = blockPosition(q.interval, q.JULSD, q.JULS, q.ISTIME, q.NSTART);
    // The smaller of the room from npos to the end of the block and the values left from NSTART,
    // both counted from 1. With NDATA 24, npos 20, NVALS 10 and NSTART 3 there is room for 5 while
    // 8 remain, so 5 are stored.
    const int32_t nstore = std::max(0, std::min(q.NDATA - npos + 1, q.NVALS - q.NSTART + 1));
    if (npos < 1) {
        writeMessage(lib, " ****ERROR - ZUPRTS:  Illegal starting date/time Julian date:" +
                              fmtInt(q.JULS, 8) + "  Time:" + fmtInt(q.ISTIME, 6));
        result.error = true;
        return result;
    }

    const LibraryOptions& options = lib.options;
    const int32_t per = wordsPerValue(q.useFlags);
    const int32_t count = per * nstore;
    // npos counts from 1, so with two words per value position 20 begins 38 words past the data
    // address.
    const int32_t address =
        block[static_cast<std::size_t>(info::field(npp, info::kDataAddress) - 1)] +
        per * (npos - 1);
    if (count > 0) {
        std::vector<int32_t> words(static_cast<std::size_t>(count));
        // A direct write replaces the whole run, so the stored words need not be read first. For
        // these two plans a tolerance rules it out when no flags are written.
        const bool direct = (q.IPLAN == kPlanReplace || q.IPLAN == kPlanReplaceDirect) &&
                            (q.useFlags || !options.toleranceSet);
        // The merge compares with the stored values, and the words it leaves alone must go back to
        // the file as they were.
        if (!direct) ZGTREC(lib, IFLTAB, words, count, address, false);
        for (int32_t k = 0; k < nstore; ++k) {
            const auto i = static_cast<std::size_t>(q.NSTART - 1 + k);
            const auto at = static_cast<std::size_t>(per * k);
            // Skipping keeps the stored flag along with the stored value.
            if (!direct && !replaces(q.IPLAN, q.values[i], asValue(words[at]), options)) continue;
            words[at] = asWord(q.values[i]);
            if (q.useFlags) words[at + 1] = q.flags[i];
        }
        ZPTREC(lib, IFLTAB, words, count, address, false);
    }
    // Moves to the first value not yet stored, 3 + 5 = 8 in the example above, so a caller can go
    // on from there.
    result.NSTART += nstore;

    stampOpening(lib, IFLTAB);
    if (messageAt(lib, kExitLevel)) writeMessage(lib, "----RBX---Debug:  Exit  ZUPRTS");
    return result;
}

}  // namespace kavri
