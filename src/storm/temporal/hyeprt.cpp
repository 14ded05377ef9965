/*
 * Prints a hyetograph as three daily tables with four 6-hour periods side by side. Time runs down
 * a period and then on to the next column, while lines are written across, so each day's running
 * totals are stored before its first line is printed. The running sum itself carries on from day
 * to day.
 */
#include "storm/temporal/hyeprt.h"

#include "common/numeric.h"
#include "common/record_line.h"
#include "common/text.h"
#include "platform/unit_format.h"
#include "records/page_fit.h"
#include "storm/temporal/report_lines.h"
#include "storm/temporal/timlab.h"

namespace kavri {

namespace {

constexpr int kDays = 3;
constexpr int kPeriodsPerDay = 4;

using temporal::addLines;
using temporal::report;

}  // namespace

void HYEPRT(ProgramContext& ctx, const Hyetograph& HYET, const StormInterval& interval,
            const std::string& NAME) {
    static const Format title = Format::constant("(/,/,40X,' PROBABLE MAXIMUM STORM FOR ',A8)");
    static const Format dayHeading = Format::constant(
        "(/,/,' DAY',I2,/,4(8X,' TIME  PRECIPITATION'),/,4(8X,'        INCR   TOTAL'),/)");
    static const Format totals = Format::constant("(/,2X,' 6-HR TOTAL',2X,F5.2,3(23X,F5.2))");

    const int32_t NSUB = interval.printedPerPeriod;
    const int32_t NLIN = kPeriodsPerDay * NSUB;
    // Asks for the whole hyetograph: three title lines and, for each day, NSUB rows, six heading
    // lines and two for the totals, so 3 + 3 * (NSUB + 8). NSUB = 6 gives 45.
    PAGFIT(ctx, clampInt16(3 * NSUB + 27));
    report(ctx, title, {fixedText(NAME, 8)});
    ClockLabels TIMLBL;
    // One set of labels serves all three days, because it is indexed by the interval within the
    // day.
    TIMLAB(TIMLBL, interval.wholeMinutes);

    RecordLine row;
    float running = 0.0f;
    Array1<float, MAXLBL> TOTAL;
    for (int32_t d = 1; d <= kDays; ++d) {
        // With NSUB = 6 a day has 24 intervals, so day 2 has first = 24 and reads HYET(25) to
        // HYET(48).
        const int32_t first = (d - 1) * NLIN;  // the day's intervals follow this one
        for (int32_t m = 1; m <= NLIN; ++m) {
            running = running + HYET(first + m);
            TOTAL(m) = running;
        }
        // Asked again for each day, so that a day's table is kept together when the three do not
        // fit on one page.
        PAGFIT(ctx, clampInt16(NSUB + 8));
        report(ctx, dayHeading, {d});
        addLines(ctx, 6);
        IoUnit& out = ctx.units.at(ctx.cardio.IOUT);
        for (int32_t r = 1; r <= NSUB; ++r) {
            // The line of the format (4(9X,A4,2X,F5.2,3X,F5.2)), laid out
            // directly.
            row.clear();
            for (int32_t c = 0; c < kPeriodsPerDay; ++c) {
                // Neighbouring columns lie one period apart: with NSUB = 6 the first row shows
                // intervals 1, 7, 13 and 19.
                const int32_t m = r + c * NSUB;
                row.skip(9);
                row.text(TIMLBL(m), 4);
                row.skip(2);
                row.fixed(HYET(first + m), 5, 2);
                row.skip(3);
                row.fixed(TOTAL(m), 5, 2);
            }
            writeUnitRecord(out, row.view());
        }
        addLines(ctx, NSUB);
        // At 360 minutes a period is a single row whose increment is already its total, so the
        // extra line is left out.
        if (interval.TINT < 360.0f) {
            Array1<float, kPeriodsPerDay> sum;
            for (int c = 0; c < kPeriodsPerDay; ++c) {
                for (int32_t r = 1; r <= NSUB; ++r)
                    sum(c + 1) = sum(c + 1) + HYET(first + r + c * NSUB);
            }
            report(ctx, totals, {sum(1), sum(2), sum(3), sum(4)});
            addLines(ctx, 2);
        }
    }
}

}  // namespace kavri
