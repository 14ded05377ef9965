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

constexpr int byteOfWord(int w) {
    // Words and bytes both count from 1, so word 1 starts at byte 1 and word 3 at byte 2 *
    // kCharsPerWord + 1.
    return (w - 1) * kCharsPerWord + 1;
}

// The information block in the library's buffer, or an empty span when it
// does not hold a valid one.
std::span<int32_t> infoBlock(LibraryState& lib, int& npp) {
    auto& buffer = lib.infoBuffer;
    const int32_t npath = buffer[info::kNpath - 1];
    // The path length is checked before the block length is worked out from it. npp is set only
    // when the block is valid, so a caller must test for the empty span first.
    if (buffer[info::kFlag - 1] != kInfoFlag || npath < 1 || npath > kMaxPathChars) return {};
    npp = bin::pathWords(npath);
    // A view of lib.infoBuffer, not a copy: what refresh puts in through the span changes the
    // buffer itself.
    return std::span<int32_t>(buffer).first(static_cast<std::size_t>(info::blockLength(npp)));
}

// Date, time, version, precision and program name of the write.
void refresh(LibraryState& lib, std::span<int32_t> block, int npp) {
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
    // Only the stored value decides here, so a stored number is kept whatever comes in.
    if (IPLAN == kPlanFillMissing) return stored == kMissing;
    if (IPLAN == kPlanReplace && options.toleranceSet) {
        // A difference equal to the tolerance keeps the stored value: with 0.5, a stored 10.0
        // stays against 10.5 but gives way to 10.75.
        return std::fabs(value - stored) > options.tolerance;
    }
    return value != kMissing;
}

// Puts the date and time of this opening into the permanent section once.
void stampOpening(LibraryState& lib, Ifltab IFLTAB) {
    // A reference into IFLTAB, so the 0 set below makes later calls with the same table return at
    // once.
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

// Stores those values that fall in one block and moves NSTART past them, so that a caller can take
// a long series block by block. NSTART counts from 1 and names the first value still to be stored;
// the error returns leave it as it was.
void ZUPRTS(LibraryState& lib, Ifltab IFLTAB, int32_t JULS, int16_t ISTIME, int32_t interval,
            int32_t JULSD, int32_t& NSTART, int16_t NDATA, int16_t NVALS,
            std::span<const float> values, std::span<const int32_t> flags, bool useFlags,
            int16_t IPLAN, bool& error) {
    error = false;
    if (messageAt(lib, kEnterLevel)) {
        writeMessage(
            lib, "----RBX---Debug:  Enter ZUPRTS;  Unit:" + fmtInt(iflWord(IFLTAB, ifl::kUnit), 4));
    }
    const auto nvals = static_cast<std::size_t>(std::max<int16_t>(NVALS, 0));
    // Tested before anything is changed, so arrays that are too short leave both the buffer and
    // the file as they were.
    if (values.size() < nvals || (useFlags && flags.size() < nvals)) {
        throw std::out_of_range("ZUPRTS: arrays shorter than the values");
    }
    int npp = 0;
    std::span<int32_t> block = infoBlock(lib, npp);
    if (block.empty()) {
        error = true;
        return;
    }
    refresh(lib, block, npp);
    ZPTREC(lib, IFLTAB, block, info::blockLength(npp), iflWord(IFLTAB, ifl::kLastInfoAddress),
           false);

    const int32_t npos = blockPosition(interval, JULSD, JULS, ISTIME, NSTART);
    // Limited by the room left in the block and by the values left. With NDATA 31, npos 30, NVALS
    // 5 and NSTART 1 this is min(2, 5) = 2, and NSTART ends at 3.
    const int32_t nstore = std::max(0, std::min(NDATA - npos + 1, NVALS - NSTART + 1));
    if (npos < 1) {
        writeMessage(lib, " ****ERROR - ZUPRTS:  Illegal starting date/time Julian date:" +
                              fmtInt(JULS, 8) + "  Time:" + fmtInt(ISTIME, 6));
        error = true;
        return;
    }

    const LibraryOptions& options = lib.options;
    const int32_t per = wordsPerValue(useFlags);
    const int32_t count = per * nstore;
    // npos counts from 1: at two words a value, position 4 starts 6 words after the data address.
    const int32_t address =
        block[static_cast<std::size_t>(info::field(npp, info::kDataAddress) - 1)] +
        per * (npos - 1);
    if (count > 0) {
        std::vector<int32_t> words(static_cast<std::size_t>(count));
        // A direct write fills the whole range, so the old words need not be read. Otherwise they
        // are read first, because a skipped value is written back as it was, together with its
        // flag.
        const bool direct = (IPLAN == kPlanReplace || IPLAN == kPlanReplaceDirect) &&
                            (useFlags || !options.toleranceSet);
        if (!direct) ZGTREC(lib, IFLTAB, words, count, address, false);
        for (int32_t k = 0; k < nstore; ++k) {
            const auto i = static_cast<std::size_t>(NSTART - 1 + k);
            const auto at = static_cast<std::size_t>(per * k);
            if (!direct && !replaces(IPLAN, values[i], asValue(words[at]), options)) continue;
            words[at] = asWord(values[i]);
            if (useFlags) words[at + 1] = flags[i];
        }
        ZPTREC(lib, IFLTAB, words, count, address, false);
    }
    // Values that the merge passed over count as dealt with too.
    NSTART += nstore;

    stampOpening(lib, IFLTAB);
    if (messageAt(lib, kExitLevel)) writeMessage(lib, "----RBX---Debug:  Exit  ZUPRTS");
}

}  // namespace kavri
