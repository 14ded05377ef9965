/*
 * Prints the hyetograph as three daily tables, each with four 6-hour periods side by side. For
 * each day the running totals are worked out first, because a printed line takes values from four
 * separate places in the day. The clock labels are made once and used again for each day.
 */
#include "storm/temporal/hyeprt.h"

#include "common/numeric.h"
#include "common/text.h"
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
    static const Format line = Format::constant("(4(9X,A4,2X,F5.2,3X,F5.2))");
    static const Format totals = Format::constant("(/,2X,' 6-HR TOTAL',2X,F5.2,3(23X,F5.2))");

    const int32_t NSUB = interval.printedPerPeriod;
    const int32_t NLIN = kPeriodsPerDay * NSUB;
    // Three days of NSUB + 8 lines each and 3 lines of title make 3 * NSUB + 27.
    PAGFIT(ctx, clampInt16(3 * NSUB + 27));
    report(ctx, title, {fixedText(NAME, 8)});
    ClockLabels TIMLBL;
    TIMLAB(TIMLBL, interval.wholeMinutes);

    // Declared outside the day loop, so the totals run on from the storm start and do not restart
    // at midnight.
    float running = 0.0f;
    // Holds one day at a time, so NLIN must not exceed MAXLBL.
    Array1<float, MAXLBL> TOTAL;
    for (int32_t d = 1; d <= kDays; ++d) {
        // With NSUB = 6 a day has 24 intervals, so day 2 has first = 24 and prints intervals 25 to
        // 48.
        const int32_t first = (d - 1) * NLIN;  // the day's intervals follow this one
        for (int32_t m = 1; m <= NLIN; ++m) {
            running = running + HYET(first + m);
            TOTAL(m) = running;
        }
        PAGFIT(ctx, clampInt16(NSUB + 8));
        report(ctx, dayHeading, {d});
        addLines(ctx, 6);
        for (int32_t r = 1; r <= NSUB; ++r) {
            const auto column = [&](int32_t c) { return r + c * NSUB; };
            report(ctx, line,
                   {TIMLBL(column(0)), HYET(first + column(0)), TOTAL(column(0)), TIMLBL(column(1)),
                    HYET(first + column(1)), TOTAL(column(1)), TIMLBL(column(2)),
                    HYET(first + column(2)), TOTAL(column(2)), TIMLBL(column(3)),
                    HYET(first + column(3)), TOTAL(column(3))});
        }
        addLines(ctx, NSUB);
        // At 360 minutes a period is a single interval, and its total would only repeat the line
        // above.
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
