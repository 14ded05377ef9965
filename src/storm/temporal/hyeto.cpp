/*
 * Turns the averaged depth-duration curve into a hyetograph by taking differences between
 * successive durations and placing each in its 6-hour period. The loops go through the increments
 * in rank order, and SEQ(k) names the period in time that receives the k-th. T and PREV run on
 * through both loops, so the ranks must be taken from 1 to 12 without a gap.
 */
#include "storm/temporal/hyeto.h"

#include "storm/pmp/crvcom.h"
#include "storm/pmp/crvfit.h"
#include "storm/pmp/held_curve.h"
#include "storm/temporal/ctrpos.h"

namespace kavri {

namespace {

constexpr int kShapedIncrements = 4;  // 6-hour increments broken down by the curve
constexpr int kIncrements = 12;

}  // namespace

void HYETO(ProgramContext& ctx, const HyetoRequest& request, Hyetograph& HYET) {
    const StormInterval& interval = request.interval;
    const std::span<const float> DURMIN = request.DURMIN;
    const std::span<const float> AVGDD = request.AVGDD;
    const int16_t NVAL = request.NVAL;
    const Array1<int16_t, 12>& SEQ = request.SEQ;
    const float TINT = interval.TINT;
    const int16_t NSUB = interval.computedPerPeriod;
    CRVCOM crvcom;
    int16_t ierr = 0;
    CRVFIT(ctx, crvcom, {.IPRT = 0, .NVAL = NVAL, .X = DURMIN, .Y = AVGDD}, ierr);
    // Held at the end values outside the table.
    HeldCurve held(ctx, crvcom, DURMIN, AVGDD, NVAL);
    const auto curve = [&](float t) { return held.at(t); };

    float T = 0.0f;
    float PREV = 0.0f;
    for (int k = 1; k <= kShapedIncrements; ++k) {
        // With NSUB = 6, SEQ(k) = 7 gives OFF = 36, and the period fills HYET(37) to HYET(42).
        const int32_t OFF = (int32_t{SEQ(k)} - 1) * NSUB;
        for (int16_t j = 1; j <= NSUB; ++j) {
            T = T + TINT;
            const float Y = curve(T);
            int32_t POS = j;  // after the peak: shrinking away from it
            if (SEQ(k) == SEQ(1)) {
                POS = CTRPOS(j, NSUB);
            } else if (SEQ(k) < SEQ(1)) {
                // With NSUB = 6, j = 1 goes to position 6 and j = 6 to position 1.
                POS = NSUB - j + 1;  // before the peak: growing towards it
            }
            HYET(OFF + POS) = Y - PREV;
            PREV = Y;
        }
    }
    for (int k = kShapedIncrements + 1; k <= kIncrements; ++k) {
        const int32_t OFF = (int32_t{SEQ(k)} - 1) * NSUB;
        // One step now covers a whole period, and its depth is divided equally among the NSUB
        // intervals.
        T = T + 360.0f;
        const float Y = curve(T);
        const float share = (Y - PREV) / static_cast<float>(NSUB);
        for (int32_t j = 1; j <= NSUB; ++j) HYET(OFF + j) = share;
        PREV = Y;
    }
}

}  // namespace kavri
