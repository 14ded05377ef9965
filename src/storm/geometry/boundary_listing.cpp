/*
 * Prints the boundary as paired rows of X and Y, ten points to a group, between a heading and the
 * scale. Each write is followed by its line count, which must match the slashes in the formats or
 * the page position in LINES drifts.
 */
#include "storm/geometry/boundary_listing.h"

#include <algorithm>
#include <vector>

#include "common/numeric.h"
#include "common/text.h"
#include "platform/unit_format.h"
#include "records/page_fit.h"

namespace kavri {

namespace {

void addLines(ProgramContext& ctx, int32_t count) {
    // The sum is formed in 32 bits and then clamped, so a long listing cannot wrap the 16-bit
    // counter.
    ctx.cardio.LINES = clampInt16(int32_t{ctx.cardio.LINES} + count);
}

}  // namespace

void printBoundary(ProgramContext& ctx, int n) {
    static const Format heading = Format::constant("(//18X,' BOUNDARY COORDINATES FOR ',A)");
    static const Format xLine = Format::constant("(/' X',10(F10.1,1X))");
    static const Format yLine = Format::constant("(' Y',10(F10.1,1X))");
    static const Format scale =
        Format::constant("(//' SCALE =',F10.4,' MILES PER COORDINATE UNIT')");
    constexpr int groupSize = 10;
    const BASIN& basin = ctx.basin;
    const int unit = ctx.cardio.IOUT;

    // For 25 points this asks for 7 + 10 = 17 lines; the listing itself takes 3 + 9 + 3 = 15.
    PAGFIT(ctx, static_cast<int16_t>(n * 3 / 10 + 10));
    writeFormatted(ctx.units, unit, heading, {fixedText(basin.BNAME, 8)});
    addLines(ctx, 3);
    for (int first = 1; first <= n; first += groupSize) {
        // The last group may be short: with 25 points it holds 21 to 25. With none, just the
        // heading and scale are printed.
        const int last = std::min(first + groupSize - 1, n);
        std::vector<OutValue> xs;
        std::vector<OutValue> ys;
        for (int i = first; i <= last; ++i) {
            xs.emplace_back(basin.BX(i));
            ys.emplace_back(basin.BY(i));
        }
        writeFormatted(ctx.units, unit, xLine, xs);
        writeFormatted(ctx.units, unit, yLine, ys);
        addLines(ctx, 3);
    }
    writeFormatted(ctx.units, unit, scale, {basin.SCALE});
    addLines(ctx, 3);
}

}  // namespace kavri
