/*
 * Writes the trial rows of the placement search to the report and copies the same figures into a
 * result row. The heading is printed first, then one row for each trial. Both printing functions
 * add to LINES by hand, so a format that gains or loses a line needs its count changed too.
 */
#include "storm/search/scan_table.h"

#include <string>
#include <vector>

#include "platform/unit_format.h"
#include "records/page_fit.h"
#include "storm/search/report_lines.h"

namespace kavri {

void printScanHeading(ProgramContext& ctx, int16_t pageLines, std::string_view title) {
    static const Format titleLines = Format::constant("(/,/,43X,A)");
    static const Format heading = Format::constant(
        "(117X,' SUM OF DEPTHS'/12X,' ORIEN-',99X,' FOR',I3,' PEAK'/' STORM AREA  TATION',23X,"
        "' BASIN-AVERAGED INCREMENTAL DEPTHS FOR 6-HR PERIODS',25X,' 6-HR PERIODS'/)");
    PAGFIT(ctx, pageLines);
    writeFormatted(ctx.units, ctx.cardio.IOUT, titleLines, {std::string(title)});
    // The two slashes give two empty lines and the title makes the third.
    addLines(ctx.cardio, 3);
    writeFormatted(ctx.units, ctx.cardio.IOUT, heading, {int32_t{ctx.stmpar.NPEAK}});
    // Three lines of text, and the slash at the end adds an empty fourth.
    addLines(ctx.cardio, 4);
}

void printScanRow(ProgramContext& ctx, float SA, float ORIENT, const AverageDepths& AVGDEP,
                  float peakSum) {
    static const Format row = Format::constant("(1X,F8.0,F10.0,2X,12F8.2,F11.2)");
    // The order must follow the format: area, orientation, twelve averages, then the peak sum.
    std::vector<OutValue> values{SA, ORIENT};
    for (int j = 1; j <= ISOHYT::NINC; ++j) values.emplace_back(AVGDEP(j));
    values.emplace_back(peakSum);
    writeFormatted(ctx.units, ctx.cardio.IOUT, row, values);
    addLines(ctx.cardio, 1);
}

ScanRow scanRow(float SA, float ORIENT, const AverageDepths& AVGDEP, float peakSum) {
    ScanRow row;
    row.SA = SA;
    row.ORIENT = ORIENT;
    for (int j = 1; j <= ISOHYT::NINC; ++j) row.AVGDEP(j) = AVGDEP(j);
    row.peakSum = peakSum;
    return row;
}

}  // namespace kavri
