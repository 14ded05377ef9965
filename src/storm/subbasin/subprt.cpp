/*
 * Writes the subbasin table with the basin's row beneath it, then the hyetographs of the computed
 * subbasins. Room for the whole table is requested before its heading and LINES is advanced after
 * its last row, while HYEPRT handles the paging of each hyetograph. Computed rows and the basin's
 * row share rowValues, which keeps their columns aligned.
 */
#include "storm/subbasin/subprt.h"

#include <vector>

#include "common/numeric.h"
#include "common/text.h"
#include "platform/unit_format.h"
#include "records/page_fit.h"
#include "storm/temporal/hyeprt.h"

namespace kavri {

namespace {

// Seven lines from the heading format, empty ones included, and two from the basin's row with the
// empty line before it. Three subbasins thus make a table of 12 lines.
constexpr int kTableLines = 9;  // title, heading and the basin's row

void report(ProgramContext& ctx, const Format& format, std::span<const OutValue> values) {
    writeFormatted(ctx.units, ctx.cardio.IOUT, format, values);
}

// A row: name, area, the twelve averages and their total.
std::vector<OutValue> rowValues(const std::string& name, float area,
                                const Array1<float, ISOHYT::NINC>& AVGDEP) {
    // The order must match the row formats: name, area, twelve depths, total, 15 values in all.
    std::vector<OutValue> values{fixedText(name, 8), area};
    float total = 0.0f;
    for (float depth : AVGDEP.values()) {
        values.emplace_back(depth);
        // Adds the unrounded averages, so the printed total can differ in its last digit from the
        // sum of the printed columns.
        total += depth;
    }
    values.emplace_back(total);
    return values;
}

}  // namespace

void printSubbasins(ProgramContext& ctx, const BasinResults& results) {
    static const Format heading = Format::constant(
        "(/,/,41X,' SUBBASINS OF ',A8,/,/,' SUBBASIN',6X,'AREA',27X,"
        "' DEPTHS (INCHES) FOR 6-HOUR INCREMENTS OF PMS',/,11X,'(SQ.MI.)',2X,12I8,"
        "'     TOTAL',/)");
    static const Format row = Format::constant("(1X,A8,F10.1,2X,12F8.2,F10.2)");
    static const Format missing = Format::constant("(1X,A8,F10.1,4X,'NOT COMPUTED')");
    static const Format basinRow = Format::constant("(/,1X,A8,F10.1,2X,12F8.2,F10.2)");
    const std::vector<SubbasinResults>& subs = results.subbasins;
    if (subs.empty()) return;

    const int32_t lines = kTableLines + static_cast<int32_t>(subs.size());
    PAGFIT(ctx, clampInt16(lines));
    std::vector<OutValue> head{fixedText(results.BNAME, 8)};
    for (int32_t j = 1; j <= ISOHYT::NINC; ++j) head.emplace_back(j);
    report(ctx, heading, head);
    for (const SubbasinResults& sub : subs) {
        if (sub.computed) {
            report(ctx, row, rowValues(sub.SNAME, sub.area, sub.AVGDEP));
        } else {
            // The row still shows the area held in the results, with the text in place of the
            // averages.
            const std::vector<OutValue> values{fixedText(sub.SNAME, 8), sub.area};
            report(ctx, missing, values);
        }
    }
    report(ctx, basinRow, rowValues(results.BNAME, results.boundary.BAREA, results.storm.AVGDEP));
    ctx.cardio.LINES = clampInt16(int32_t{ctx.cardio.LINES} + lines);

    // A second pass, so that the table is complete before the first hyetograph begins.
    for (const SubbasinResults& sub : subs) {
        if (sub.computed) HYEPRT(ctx, sub.HYET, results.temporal.interval, sub.SNAME);
    }
}

}  // namespace kavri
