/*
 * Builds and prints the depth-duration table of one storm, isohyet by isohyet. Each row first gets
 * its 6-hour columns by accumulating DEPTH; some of these then serve as points of a curve from
 * which the shorter durations are read. The storm row has to be the last one and already linked
 * into NXTISO, because its 1-hour ratio is interpolated from neighbours handled before it.
 */
#include "storm/temporal/ddcurv.h"

#include <array>
#include <cmath>
#include <string>

#include "records/page_fit.h"
#include "storm/pmp/crvcom.h"
#include "storm/pmp/crvfit.h"
#include "storm/pmp/held_curve.h"
#include "storm/pmp/table_point.h"
#include "storm/temporal/report_lines.h"

namespace kavri {

namespace {

using temporal::addLines;
using temporal::report;

constexpr int kCurveColumns = 7;  // 5 minutes to 3 hours

// Points of one isohyet's depth-duration curve.
struct CurvePoints {
    // Room for the origin, the 1-hour point where there is one, and four 6-hourly points; at()
    // throws if more are added.
    std::array<float, 6> x{};
    std::array<float, 6> y{};
    int16_t count = 0;
    void add(float minutes, float depth) {
        x.at(static_cast<std::size_t>(count)) = minutes;
        y.at(static_cast<std::size_t>(count)) = depth;
        ++count;
    }
};

// The bracket of SA among the storm areas of the pattern tables, K and
// K + 1, with the weight F1 of K + 1 in the logarithm of area.
struct AreaBracket {
    int K = 1;
    float F1 = 0.0f;
};

// Takes the first tabulated area not below SA as the upper end, or the last one when there is
// none. Areas of 100 and 400 around SA = 200 give F1 = log 2 / log 4 = 0.5. An SA outside the
// table uses the end pair with F1 below 0 or above 1.
AreaBracket bracket(const GENTAB& gentab, float SA) {
    int upper = GENTAB::NAREA;
    for (int k = 2; k <= GENTAB::NAREA; ++k) {
        if (gentab.STAREA(k) >= SA) {
            upper = k;
            break;
        }
    }
    const float low = std::log(gentab.STAREA(upper - 1));
    const float high = std::log(gentab.STAREA(upper));
    return {upper - 1, (std::log(SA) - low) / (high - low)};
}

void printHeading(ProgramContext& ctx) {
    static const Format heading = Format::constant(
        "(/,53X,' DEPTH VS. DURATION',/,/,"
        "' ISOHYET   5MIN 10MIN 15MIN 30MIN  1-HR  2-HR  3-HR',"
        "'  6-HR 12-HR 18-HR 24-HR 30-HR 36-HR 42-HR 48-HR',"
        "' 54-HR 60-HR 66-HR 72-HR',/)");
    PAGFIT(ctx, 26);
    report(ctx, heading, {});
    // Two lines of text and three empty ones in the heading format.
    addLines(ctx, 5);
}

void printRow(ProgramContext& ctx, char label, const DepthDurationTable& DDTAB, int i) {
    static const Format row = Format::constant("(4X,A1,4X,19F6.2)");
    std::array<OutValue, 1 + NDUR> values{std::string(1, label)};
    for (int c = 1; c <= NDUR; ++c) values[static_cast<std::size_t>(c)] = DDTAB(i, c);
    temporal::report(ctx, row, values);
}

}  // namespace

void DDCURV(ProgramContext& ctx, float SA, float RATIO1, std::span<const float> DURMIN,
            DepthDurationTable& DDTAB) {
    const ISOHYT& iso = ctx.isohyt;
    const GENTAB& gen = ctx.gentab;
    const AreaBracket area = bracket(gen, SA);
    printHeading(ctx);

    // Q(i): the 1-hour to 6-hour ratio of isohyet i.
    Array1<float, ISOHYT::NROWS> Q;
    const auto ratio = [&](int i) {
        const float low = gen.GTAB5(i, area.K);
        return low + (gen.GTAB5(i, area.K + 1) - low) * area.F1 + RATIO1;
    };
    CRVCOM crvcom;
    for (int i = 1; i <= iso.ISTM; ++i) {
        DDTAB(i, kSixHourColumn) = iso.DEPTH(i, 1);
        for (int n = 1; n <= ISOHYT::NINC - 1; ++n) {
            // Each column adds the next increment to the one before: increments 10, 4, 2 give
            // depths 10, 14, 16 at 6, 12 and 18 hours.
            DDTAB(i, kSixHourColumn + n) = DDTAB(i, kSixHourColumn + n - 1) + iso.DEPTH(i, n + 1);
        }

        CurvePoints points;
        points.add(0.0f, 0.0f);
        // An isohyet larger than the storm gets no 1-hour point, so its curve runs through five
        // points instead of six.
        if (iso.ISOARE(i) <= SA) {
            if (i == iso.ISTM) {
                // P follows the storm row in the order list and P - 1 is its inner neighbour. Q(P)
                // is worked out here because an isohyet larger than SA gets no ratio in its own
                // pass, whereas Q(P - 1) is there from an earlier one. With neighbours of 100 and
                // 400, SA = 200 has weight 0.5, so ratios 0.30 and 0.28 give 0.29.
                const int P = iso.NXTISO(iso.ISTM);
                Q(P) = ratio(P);
                const float inner = std::log(iso.ISOARE(P - 1));
                const float weight = (std::log(SA) - inner) / (std::log(iso.ISOARE(P)) - inner);
                Q(i) = Q(P - 1) + (Q(P) - Q(P - 1)) * weight;
            } else {
                Q(i) = ratio(i);
            }
            points.add(60.0f, Q(i) * DDTAB(i, kSixHourColumn));
        }
        // Points at 360, 720, 1080 and 1440 minutes, from columns 8 to 11.
        for (int n = 0; n <= 3; ++n) {
            points.add(360.0f * static_cast<float>(n + 1), DDTAB(i, kSixHourColumn + n));
        }

        int16_t ierr = 0;
        CRVFIT(ctx, crvcom, {.IPRT = 0, .NVAL = points.count, .X = points.x, .Y = points.y}, ierr);
        // Held at the end values outside the table.
        HeldCurve curve(ctx, crvcom, points.x, points.y, points.count);
        // Only columns 1 to 7 are read from the curve; the accumulated depths from 6 hours on stay
        // exact.
        for (int c = 1; c <= kCurveColumns; ++c) DDTAB(i, c) = curve.at(tablePoint(DURMIN, c));
        if (i != iso.ISTM) printRow(ctx, iso.LABEL(i), DDTAB, i);
    }
    addLines(ctx, iso.NISO);
}

}  // namespace kavri
