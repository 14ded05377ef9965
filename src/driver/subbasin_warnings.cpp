/*
 * Compares a basin's subbasins with the basin itself and logs what does not fit, first the sum of
 * areas and then each outline marked as outside. It changes no results and does nothing for a
 * basin without subbasins.
 */
#include "driver/subbasin_warnings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "cards/card_warnings.h"
#include "common/text.h"

namespace kavri {

namespace {

constexpr double kAreaTolerance = 0.01;  // of the basin's area

std::string shownName(std::string_view name) {
    const std::string_view t = trimRight(name);
    // A blank name trims to nothing, the search then gives npos, and the cap at size 0 keeps
    // substr from throwing.
    return std::string(t.substr(std::min(t.find_first_not_of(' '), t.size())));
}

std::string hundredths(double value) {
    char text[48];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

}  // namespace

void warnSubbasinFit(ProgramContext& ctx, const BasinResults& results) {
    if (results.subbasins.empty()) return;
    const std::string basin = "basin " + shownName(results.BNAME) + ": ";
    double sum = 0.0;
    bool allMeasured = true;
    for (const SubbasinResults& sub : results.subbasins) {
        sum += sub.area;
        // One subbasin without a positive area makes the sum incomplete, so the comparison is
        // dropped for the whole basin.
        allMeasured = allMeasured && sub.area > 0.0f;
    }
    const double area = results.boundary.BAREA;
    // With a basin of 100 and a sum of 101.5, the difference 1.5 exceeds 1 and the text says "1.50
    // % off"; a sum of 98 gives "-2.00 % off".
    if (allMeasured && area > 0.0 && std::fabs(sum - area) > kAreaTolerance * area) {
        warn(ctx, WarningFacts::pass("subbasin-areas", "SB"),
             basin + "the subbasins' areas add up to " + hundredths(sum) + " square miles, " +
                 hundredths(100.0 * (sum - area) / area) + " % off the basin's " +
                 hundredths(area) + ".");
    }
    for (const SubbasinResults& sub : results.subbasins) {
        if (!sub.outside) continue;
        warn(ctx, WarningFacts::pass("subbasin-outside", "SB"),
             basin + "subbasin " + shownName(sub.SNAME) + " reaches outside the basin.");
        // This marks the newest logged warning, so it must follow its warn call directly, with no
        // other warning between.
        ctx.inputLog.pass.warnings.back().line = sub.card;
    }
}

}  // namespace kavri
