/*
 * Reads one block through the library and pairs each value with its true time. The block's first
 * position and value count form the request; the status is sorted out before the series is used,
 * and the offset is checked before any time is worked out from it.
 */
#include "rbxmnt/block_reading.h"

#include "dbstore/library_state.h"
#include "rbxmnt/errors.h"
#include "rbxmnt/series_check.h"
#include "rbxmnt/value_text.h"
#include "timeseries/regular_reader.h"
#include "timeseries/regular_store.h"

namespace kavri::rbxmnt {

BlockReading readSeriesBlock(LibraryState& lib, Table& table, const std::string& pathname,
                             const SeriesBlock& block) {
    const Instant first = firstPosition(block);
    RegularRead read = readRegularTimeSeries(lib, table,
                                             {.pathname = pathname,
                                              .startDate = dateText(first.day),
                                              .startTime = timeText(first.minutes),
                                              .NVALS = static_cast<int16_t>(block.ndata)});
    RegularSeries& series = read.series;
    const int16_t status = read.ISTAT;
    BlockReading reading;
    // An undecodable block is flagged and still goes through the steps below; statuses other than
    // this, success and nothing stored throw.
    if (status == series::kUndecodableBlock) {
        reading.undecodable = true;
    } else if (status != 0 && status != series::kNothingStored) {
        throw CommandError("the library's reader failed with status " + std::to_string(status));
    }
    reading.units = std::string(trimmed(series.units));
    reading.type = std::string(trimmed(series.type));
    reading.fault = offsetProblem(series.offset, block);
    // Leaves with units and type filled in but no values.
    if (reading.fault) return reading;
    reading.values.reserve(series.values.size());
    for (std::size_t k = 0; k < series.values.size(); ++k) {
        // The reader's times are standard ones; the stored offset turns each into its true time.
        const Instant standard{series.days[k], series.minutes[k]};
        reading.values.push_back(
            {trueTime(standard, block.interval, series.offset), series.values[k], series.flags[k]});
    }
    return reading;
}

}  // namespace kavri::rbxmnt
