/*
 * Words the warnings about a basin's storm centre and preferred orientation from the input log,
 * which holds for each value the basin and deck that last set it and a mark for the current pass.
 * Both warning functions read that mark and noteValuesSet clears it, so noteValuesSet has to come
 * last in a pass.
 */
#include "driver/inherited_values.h"

#include <algorithm>
#include <string>

#include "cards/card_warnings.h"
#include "common/text.h"

namespace kavri {

namespace {

// For an all-blank name the search finds nothing, and the clamp to the size makes the result empty
// instead of letting substr throw.
std::string basinName(const ProgramContext& ctx) {
    const std::string_view padded = trimRight(ctx.basin.BNAME);
    return std::string(padded.substr(std::min(padded.find_first_not_of(' '), padded.size())));
}

std::string point(float x, float y) {
    return "(" + shownValue(x) + ", " + shownValue(y) + ")";
}

// "basin CREEK1" or, from another deck, "basin CREEK1 of deck 1".
std::string setter(const SetBy& set, int32_t deck) {
    std::string text = "basin " + set.basin;
    if (set.deck != deck) text += " of deck " + std::to_string(set.deck);
    return text;
}

// A value with no setter's name on record gives no warning, since there would be no basin to point
// to.
bool inherited(const SetBy& set) {
    return !set.thisPass && !set.basin.empty();
}

}  // namespace

void warnInheritedValues(ProgramContext& ctx, int32_t deck) {
    const InputLog& log = ctx.inputLog;
    if (ctx.basin.NBND > 0 && ctx.cardsn.SCSEEN && inherited(log.stormCentre)) {
        warn(ctx, WarningFacts::pass("storm-centre-carried", "SC"),
             "basin " + basinName(ctx) + " has no SC card: its storm centre " +
                 point(ctx.basin.XSC, ctx.basin.YSC) + " is carried over from " +
                 setter(log.stormCentre, deck) + ".");
    }
    if (ctx.stmpar.PREFOR != 0.0f && inherited(log.preferredOrientation)) {
        warn(ctx, WarningFacts::pass("orientation-carried", "HO"),
             "basin " + basinName(ctx) + " has no HO card: its preferred orientation " +
                 shownValue(ctx.stmpar.PREFOR) + " is carried over from " +
                 setter(log.preferredOrientation, deck) + ".");
    }
}

bool insideOrOnPolygon(const float* xs, const float* ys, int n, float x, float y) {
    bool inside = false;
    for (int i = 0, j = n - 1; i < n; j = i++) {
        // Widened to double so that less is rounded away before cross is compared with exactly 0.
        const double xi = xs[i], yi = ys[i], xj = xs[j], yj = ys[j];
        // On the edge from j to i: collinear and within its box.
        const double cross = (xj - xi) * (y - yi) - (yj - yi) * (x - xi);
        if (cross == 0.0 && std::min(xi, xj) <= x && x <= std::max(xi, xj) &&
            std::min(yi, yj) <= y && y <= std::max(yi, yj)) {
            return true;
        }
        // Counts the edges that a ray towards larger x crosses; an odd count means inside. One
        // strict and one non-strict side make a shared corner count once and skip level edges,
        // which would divide by zero. In the square (0,0), (4,0), (4,4), (0,4), the point (1,2)
        // crosses only the edge at x = 4.
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside;
}

void warnCentreOutside(ProgramContext& ctx) {
    const BASIN& b = ctx.basin;
    const int n = std::min<int>(b.NBND, BASIN::MAXBND);
    if (n < 3) return;
    if (insideOrOnPolygon(b.BX.values().data(), b.BY.values().data(), n, b.XSC, b.YSC)) return;
    const SetBy& centre = ctx.inputLog.stormCentre;
    const std::string text = "basin " + basinName(ctx) + ": the storm centre " +
                             point(b.XSC, b.YSC) + " lies outside the basin's boundary.";
    warn(ctx, WarningFacts::pass("storm-centre-outside", "SC"), text);
    // Relies on warn having just appended its warning. A carried-over centre has no card in this
    // pass, so no line is given.
    if (centre.thisPass) ctx.inputLog.pass.warnings.back().line = centre.line;
}

void noteValuesSet(ProgramContext& ctx, int32_t deck) {
    InputLog& log = ctx.inputLog;
    for (SetBy* set : {&log.stormCentre, &log.preferredOrientation}) {
        if (set->thisPass) {
            set->basin = basinName(ctx);
            set->deck = deck;
        }
        // Basin and deck stay on record, so the next pass sees the value as inherited unless it
        // sets its own.
        set->thisPass = false;
    }
}

}  // namespace kavri
