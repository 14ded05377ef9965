/*
 * Turns a table of points into one tangent per point, left in crvcom for CRVINT. The segments are
 * walked from left to right with only two slopes held, and each width is tested when its slope is
 * first needed, so a bad X ends the walk with the earlier tangents stored. NFIT and LASTK are set
 * before any check, so a failed fit changes them too.
 */
#include "storm/pmp/crvfit.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/unit_format.h"
#include "storm/pmp/table_point.h"

namespace kavri {

namespace {

const char* const kCrvfitHeading = "/,/,1X,60('*'),/,' ERROR IN SUBROUTINE CRVFIT',/";

// 2AB/(A+B) written as 1/(0.5/A + 0.5/B); 0 when A or B or the sum is 0.
float harmonicMean(float a, float b) {
    if (a == 0.0f || b == 0.0f) return 0.0f;
    const float sum = 0.5f / a + 0.5f / b;
    if (sum == 0.0f) return 0.0f;
    // The result leans to the flatter slope: 1 and 3 give 1 / (0.5 + 0.1667) = 1.5, not 2.
    return 1.0f / sum;
}

bool sameStrictSign(float a, float b) {
    return (a > 0.0f && b > 0.0f) || (a < 0.0f && b < 0.0f);
}

// The end tangent's second estimate: the slope extrapolated from the end
// segment (2·near − far), or, when the end segment is the flatter of two of
// the same sign, 1/(2/near − 1/far), which keeps the tangent from overshooting.
float endEstimate(float nearSlope, float farSlope) {
    // With near 1 and far 3 this gives 1 / (2 - 0.333) = 0.6, where plain extrapolation would give
    // 2 - 3 = -1 and turn the curve the wrong way.
    if (sameStrictSign(nearSlope, farSlope) && std::fabs(nearSlope) < std::fabs(farSlope)) {
        float denominator = 2.0f / nearSlope - 1.0f / farSlope;
        if (denominator == 0.0f) denominator = 1.0e-6f;
        return 1.0f / denominator;
    }
    return 2.0f * nearSlope - farSlope;
}

void reportDimension(ProgramContext& ctx, int16_t NVAL) {
    static const Format format = Format::constant(
        std::string("(") + kCrvfitHeading +
        "/,' DIMENSION OF ARRAYS EXCEEDED',/,' ***** KDIM = ',I5,5X,'NVAL = ',I5)");
    writeFormatted(ctx.units, ctx.cardio.IOUT, format, {int32_t{CRVCOM::KDIM}, int32_t{NVAL}});
}

void reportOrder(ProgramContext& ctx, int i, float previous, float current) {
    static const Format format = Format::constant(
        std::string("(") + kCrvfitHeading +
        "/,' X VALUES ARE NOT UNIQUE AND/OR INCREASING',/,' *****  I= ',I3,5X,'X(I-1)= ',"
        "F15.5,'X(I)= ',F15.5)");
    writeFormatted(ctx.units, ctx.cardio.IOUT, format, {int32_t{i}, previous, current});
}

void reportTangents(ProgramContext& ctx, const CRVCOM& crvcom, int nval) {
    static const Format heading = Format::constant("(/,' COMPUTED TANGENTS FROM CRVFIT')");
    static const Format values = Format::constant("(10(1X,D12.5))");
    writeFormatted(ctx.units, ctx.cardio.IOUT, heading, {});
    std::vector<OutValue> tangents;
    for (int i = 1; i <= nval; ++i) tangents.emplace_back(crvcom.TANG(i));
    writeFormatted(ctx.units, ctx.cardio.IOUT, values, tangents);
}

}  // namespace

void CRVFIT(ProgramContext& ctx, CRVCOM& crvcom, const CrvfitRequest& request, int16_t& IERR) {
    const int16_t IPRT = request.IPRT;
    const int16_t NVAL = request.NVAL;
    const std::span<const float> X = request.X;
    const std::span<const float> Y = request.Y;
    crvcom.NFIT = NVAL;
    crvcom.LASTK = 2;
    IERR = 0;
    if (NVAL < 2) return;
    if (NVAL > CRVCOM::KDIM) {
        IERR = 1;
        reportDimension(ctx, NVAL);
        return;
    }

    // Slope of segment j, its width tested when first used.
    bool ordered = true;
    // The 0 returned on an error is no slope, so callers must test ordered after each call. The
    // negated comparison also catches a NaN width.
    auto slope = [&](int j) {
        const float x1 = tablePoint(X, j);
        const float x2 = tablePoint(X, j + 1);
        const float width = x2 - x1;
        if (!(width > 0.0f)) {
            IERR = 2;
            reportOrder(ctx, j + 1, x1, x2);
            ordered = false;
            return 0.0f;
        }
        return (tablePoint(Y, j + 1) - tablePoint(Y, j)) / width;
    };

    float previous = slope(1);
    if (!ordered) return;
    // Two points make a straight line: both tangents are the segment's slope.
    if (NVAL == 2) {
        crvcom.TANG(1) = previous;
        crvcom.TANG(2) = previous;
        return;
    }
    float current = slope(2);
    if (!ordered) return;
    // Slopes 1 and 3 give an estimate of 0.6, and its harmonic mean with 1 is 0.75.
    crvcom.TANG(1) = harmonicMean(endEstimate(previous, current), previous);

    for (int i = 2; i <= NVAL - 1; ++i) {
        // For i = 2 both slopes are already at hand from the first tangent; testing them again is
        // not needed.
        if (i > 2) {
            previous = current;
            current = slope(i);
            if (!ordered) return;
        }
        // The sign test must come before the mean: slopes 2 and -1 would otherwise give 1 / (0.25
        // - 0.5) = -4 at a peak, where the tangent has to be flat.
        crvcom.TANG(i) = sameStrictSign(previous, current) ? harmonicMean(previous, current) : 0.0f;
    }
    // current = S(NVAL-1), previous = S(NVAL-2).
    crvcom.TANG(NVAL) = harmonicMean(current, endEstimate(current, previous));

    IERR = 0;
    if (IPRT > 0) reportTangents(ctx, crvcom, NVAL);
}

}  // namespace kavri
