// ZMOVBK: merges new values into the block held in the data buffer.
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "dates/date_text_out.h"
#include "dates/interval_step.h"
#include "dbstore/library_state.h"
#include "dbstore/messages.h"
#include "timeseries/block_update.h"
#include "timeseries/block_values.h"

namespace kavri {

namespace {

using namespace series;

constexpr int32_t kTraceLevel = 9;
constexpr int16_t kDateStyle = 114;

// DAYTXT reports how much of the blank text it used; a negative length counts as 0 and gives an
// empty text.
std::string dateText(int32_t julian) {
    std::string text(12, ' ');
    int16_t length = 0;
    DAYTXT(julian, kDateStyle, text, length);
    return text.substr(0, static_cast<std::size_t>(std::max<int16_t>(length, 0)));
}

// The request's arrays hold its NVALS values (and flags) and its block.
void checkRoom(const ZmovbkRequest& q) {
    // Negative counts become 0 before the cast, which would otherwise turn them into huge sizes.
    const auto nvals = static_cast<std::size_t>(std::max<int16_t>(q.NVALS, 0));
    const auto words = static_cast<std::size_t>(std::max<int16_t>(q.NDATA, 0)) *
                       static_cast<std::size_t>(wordsPerValue(q.newFlags || q.blockFlags));
    if (q.values.size() < nvals || (q.newFlags && q.flags.size() < nvals) ||
        q.buffer.size() < words) {
        throw std::out_of_range("ZMOVBK: arrays shorter than the values or the block");
    }
}

}  // namespace

// The 1-based position of value NSTART: the intervals from the block's start at minute 0 to the
// first value's time, plus the values before NSTART. Hourly data from 03:00 on the block's first
// day gives 3 for NSTART 1. The block's own start time gives 0, which is outside the block.
int32_t blockPosition(int32_t interval, int32_t julianBlock, int32_t JULS, int16_t ISTIME,
                      int32_t NSTART) {
    return int32_t{CNTINT(interval, 0, julianBlock, 0, JULS, ISTIME)} + NSTART - 1;
}

ZmovbkResult ZMOVBK(LibraryState& lib, const ZmovbkRequest& q) {
    ZmovbkResult result{.NSTART = q.NSTART};
    checkRoom(q);
    const int32_t npos = blockPosition(q.interval, q.JULSD, q.JULS, q.ISTIME, q.NSTART);
    // A first value beyond the block places nothing.
    const int32_t nstore = std::max(0, std::min(q.NDATA - npos + 1, q.NVALS - q.NSTART + 1));
    // With 24 positions, 30 values, NSTART 1 and npos 3, nstore and ilim are both 22. When nstore
    // is 0, ilim is NSTART - 1 and the loop does not run.
    const int32_t ilim = q.NSTART + nstore - 1;
    if (messageAt(lib, kTraceLevel)) {
        writeMessage(lib, "----- ENTERING ZMOVBK  NSTART:" + fmtInt(q.NSTART, 6) +
                              "  NVALS:" + fmtInt(q.NVALS, 6) + "  JULS:" + fmtInt(q.JULS, 8) +
                              "  ISTIME:" + fmtInt(q.ISTIME, 5) + "  Interval:" +
                              fmtInt(q.interval, 7) + "  NDATA:" + fmtInt(q.NDATA, 5) +
                              "  JULSD:" + fmtInt(q.JULSD, 8) + "  Plan:" + fmtInt(q.plan, 3) +
                              "  Start: " + dateText(q.JULS) + "  Block: " + dateText(q.JULSD));
        writeMessage(lib, " --- ZMOVBK CALCULATIONS --  NPOS:" + fmtInt(npos, 6) +
                              "  NDATA:" + fmtInt(q.NDATA, 5) + "  NSTORE:" + fmtInt(nstore, 6) +
                              "  ILIM:" + fmtInt(ilim, 6));
    }
    // Returns before the buffer is touched and with NSTART unchanged.
    if (npos < 1) {
        writeMessage(lib, " ***** ERROR - ZMOVBK - Illegal Starting Date" + fmtInt(q.JULS, 8) +
                              fmtInt(q.ISTIME, 6) + fmtInt(npos, 8) + fmtInt(q.JULSD, 8));
        writeMessage(lib,
                     " Start Date: " + dateText(q.JULS) + "  Block Date: " + dateText(q.JULSD));
        result.ISTAT = kBeforeBlock;
        return result;
    }

    const LibraryOptions& options = lib.options;
    const bool pairs = q.newFlags || q.blockFlags;
    for (int32_t i = q.NSTART, pos = npos; i <= ilim; ++i, ++pos) {
        const float value = q.values[static_cast<std::size_t>(i - 1)];
        // In pairs, position 3 has its value at index 4 and its flag at index 5; without flags its
        // value is at index 2.
        const auto at = static_cast<std::size_t>(pairs ? 2 * pos - 2 : pos - 1);
        const float stored = asValue(q.buffer[at]);
        if (q.plan == kMergeKeepOnMissing && newMissing(value)) continue;
        if (q.plan == kMergeFillMissing && !storedMissing(stored)) continue;
        // A new value within the tolerance leaves the stored one: with 0.01, a stored 5.0 stays
        // when 5.005 comes in.
        const bool withinTolerance =
            options.toleranceSet && std::fabs(value - stored) <= options.tolerance;
        if (!withinTolerance) q.buffer[at] = asWord(value);
        // The new flag is written even where the tolerance kept the old value. When just the block
        // has flags, its flag words stay as they are.
        if (q.newFlags) q.buffer[at + 1] = q.flags[static_cast<std::size_t>(i - 1)];
    }
    // The first value not yet placed, from which the caller goes on with the next block.
    result.NSTART = ilim + 1;
    return result;
}

}  // namespace kavri
