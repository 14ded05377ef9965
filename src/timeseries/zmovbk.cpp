// ZMOVBK: merges new values into the block held in the data buffer.
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "dbstore/library_state.h"
#include "dbstore/messages.h"
#include "timeseries/block_update.h"
#include "timeseries/block_values.h"
#include "timeseries/dates/date_text_out.h"
#include "timeseries/dates/interval_step.h"

namespace kavri {

namespace {

using namespace series;

constexpr int32_t kTraceLevel = 9;
constexpr int16_t kDateStyle = 114;

std::string dateText(int32_t julian) {
    std::string text(12, ' ');
    int16_t length = 0;
    DAYTXT(julian, kDateStyle, text, length);
    return text.substr(0, static_cast<std::size_t>(std::max<int16_t>(length, 0)));
}

void checkRoom(std::span<const float> values, std::span<const int32_t> flags, bool newFlags,
               bool blockFlags, int16_t NVALS, std::span<int32_t> buffer, int16_t NDATA) {
    const auto nvals = static_cast<std::size_t>(std::max<int16_t>(NVALS, 0));
    const auto words = static_cast<std::size_t>(std::max<int16_t>(NDATA, 0)) *
                       static_cast<std::size_t>(wordsPerValue(newFlags || blockFlags));
    if (values.size() < nvals || (newFlags && flags.size() < nvals) || buffer.size() < words) {
        throw std::out_of_range("ZMOVBK: arrays shorter than the values or the block");
    }
}

}  // namespace

int32_t blockPosition(int32_t interval, int32_t julianBlock, int32_t JULS, int16_t ISTIME,
                      int32_t NSTART) {
    return int32_t{CNTINT(interval, 0, julianBlock, 0, JULS, ISTIME)} + NSTART - 1;
}

void ZMOVBK(std::span<const float> values, std::span<const int32_t> flags, bool newFlags,
            bool blockFlags, int32_t& NSTART, int16_t NVALS, int32_t JULS, int16_t ISTIME,
            int32_t interval, std::span<int32_t> buffer, int16_t NDATA, int32_t JULSD,
            int16_t& ISTAT, int16_t plan) {
    ISTAT = 0;
    checkRoom(values, flags, newFlags, blockFlags, NVALS, buffer, NDATA);
    const int32_t npos = blockPosition(interval, JULSD, JULS, ISTIME, NSTART);
    // A first value beyond the block places nothing.
    const int32_t nstore = std::max(0, std::min(NDATA - npos + 1, NVALS - NSTART + 1));
    const int32_t ilim = NSTART + nstore - 1;
    if (messageAt(kTraceLevel)) {
        writeMessage("----- ENTERING ZMOVBK  NSTART:" + fmtInt(NSTART, 6) +
                     "  NVALS:" + fmtInt(NVALS, 6) + "  JULS:" + fmtInt(JULS, 8) +
                     "  ISTIME:" + fmtInt(ISTIME, 5) + "  Interval:" + fmtInt(interval, 7) +
                     "  NDATA:" + fmtInt(NDATA, 5) + "  JULSD:" + fmtInt(JULSD, 8) +
                     "  Plan:" + fmtInt(plan, 3) + "  Start: " + dateText(JULS) +
                     "  Block: " + dateText(JULSD));
        writeMessage(" --- ZMOVBK CALCULATIONS --  NPOS:" + fmtInt(npos, 6) +
                     "  NDATA:" + fmtInt(NDATA, 5) + "  NSTORE:" + fmtInt(nstore, 6) +
                     "  ILIM:" + fmtInt(ilim, 6));
    }
    if (npos < 1) {
        writeMessage(" ***** ERROR - ZMOVBK - Illegal Starting Date" + fmtInt(JULS, 8) +
                     fmtInt(ISTIME, 6) + fmtInt(npos, 8) + fmtInt(JULSD, 8));
        writeMessage(" Start Date: " + dateText(JULS) + "  Block Date: " + dateText(JULSD));
        ISTAT = kBeforeBlock;
        return;
    }

    const LibraryOptions& options = libraryState().options;
    const bool pairs = newFlags || blockFlags;
    for (int32_t i = NSTART, pos = npos; i <= ilim; ++i, ++pos) {
        const float value = values[static_cast<std::size_t>(i - 1)];
        const auto at = static_cast<std::size_t>(pairs ? 2 * pos - 2 : pos - 1);
        const float stored = asValue(buffer[at]);
        if (plan == kMergeKeepOnMissing && newMissing(value)) continue;
        if (plan == kMergeFillMissing && !storedMissing(stored)) continue;
        const bool withinTolerance =
            options.toleranceSet && std::fabs(value - stored) <= options.tolerance;
        if (!withinTolerance) buffer[at] = asWord(value);
        if (newFlags) buffer[at + 1] = flags[static_cast<std::size_t>(i - 1)];
    }
    NSTART = ilim + 1;
}

}  // namespace kavri
