/*
 * Turns the depth-duration table into basin averages, one for each duration column. The isohyet
 * areas are first checked along the NXTISO list, then the volume under the isohyets is summed and
 * divided by the basin area. The storm row must be linked in beforehand, because the walks take a
 * fixed 19 links.
 */
#include "storm/temporal/basin_average.h"

#include <cmath>

#include "common/numeric.h"
#include "storm/temporal/report_lines.h"

namespace kavri::temporal {

namespace {

constexpr int kLinks = 19;         // links of the list from row 1 to the outermost row
constexpr int kOutermostRow = 19;  // isohyet S
constexpr float kNoRain = 0.0001f;

void areaDecreaseError(ProgramContext& ctx, float A1, float A2, int16_t& NERR) {
    static const Format message = Format::constant(
        "(/,' *** KAVRI ERROR 3 --- AREA WITHIN BASIN DOES NOT',"
        "' INCREASE WITH ISOHYET SIZE.  A1 =',F8.2,', A2 =',F8.2,/)");
    report(ctx, message, {A1, A2});
    NERR = clampInt16(int32_t{NERR} + 1);
}

}  // namespace

void BASAVG(ProgramContext& ctx, int16_t NCOL, const DepthDurationTable& TABLE,
            DurationAverages& AVG, int16_t& NERR) {
    const ISOHYT& iso = ctx.isohyt;
    const auto& AREAIN = iso.AREAIN;
    const auto& NXTISO = iso.NXTISO;

    // The walk goes on after an error, so each decrease is reported. Equal neighbouring areas
    // pass.
    for (int link = 1, row = 1; link <= kLinks; ++link) {
        const int next = NXTISO(row);
        if (AREAIN(next) < AREAIN(row)) areaDecreaseError(ctx, AREAIN(row), AREAIN(next), NERR);
        row = next;
    }
    const auto clear = [&] {
        for (int c = 1; c <= NCOL; ++c) AVG(c) = 0.0f;
    };
    // A basin without area has no average (it would be infinite).
    if (NERR != 0 || ctx.basin.BAREA <= 0.0f) {
        // NERR may already be above 0 on entry, and such earlier errors clear the averages too.
        clear();
        return;
    }

    int reach = 1;  // the first row without rain, or the outermost one reached
    for (int link = 1; link <= kLinks && TABLE(reach, 1) > kNoRain; ++link) reach = NXTISO(reach);
    if (AREAIN(reach) <= 0.0f) {
        clear();
        return;
    }

    for (int c = 1; c <= NCOL; ++c) {
        float V = TABLE(kOutermostRow, c) * AREAIN(kOutermostRow);
        for (int link = 1, r = 1; link <= kLinks; ++link) {
            const int s = NXTISO(r);
            // Frustum mean: areas of 100 and 400 give (100 + 400 + 200) / 3 = 233.3.
            const float mean = (AREAIN(r) + AREAIN(s) + std::sqrt(AREAIN(r) * AREAIN(s))) / 3.0f;
            // When the outer row s is deeper than r the step is negative and reduces V.
            V = V + (TABLE(r, c) - TABLE(s, c)) * mean;
            r = s;
        }
        AVG(c) = V / ctx.basin.BAREA;
    }
}

}  // namespace kavri::temporal
