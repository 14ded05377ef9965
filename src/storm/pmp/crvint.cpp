/*
 * Evaluates the curve at XIN as a cubic between two table points, using the tangents CRVFIT left
 * in crvcom. Only the number of points is compared with the last fit, so the caller must pass the
 * same X and Y that were fitted. Bad counts, a single point and values outside the table return
 * before the interval search. LASTK carries the interval found from one call to the next.
 */
#include "storm/pmp/crvint.h"

#include <initializer_list>
#include <string>

#include "platform/unit_format.h"
#include "storm/pmp/table_point.h"

namespace kavri {

namespace {

// The heading of every CRVINT message, ending with the line of NVAL.
const char* const kCrvintHeading =
    "/,/,1X,60('*'),/,' ERROR IN FUNCTION CRVINT',/,/,' ***** NVAL= ',I5,/";

// The message format: the heading, then the lines of the detail.
Format messageFormat(const char* detail) {
    return Format::constant(std::string("(") + kCrvintHeading + detail + ")");
}

// The heading takes the first value, so each list must begin with NVAL.
void report(ProgramContext& ctx, const Format& format, std::initializer_list<OutValue> values) {
    writeFormatted(ctx.units, ctx.cardio.IOUT, format, values);
}

void reportSinglePoint(ProgramContext& ctx, int16_t NVAL, float y1) {
    static const Format format = messageFormat("' CAUTION, Y SET EQUAL TO Y(1) - ',F15.5");
    report(ctx, format, {int32_t{NVAL}, y1});
}

void reportInvalidCount(ProgramContext& ctx, int16_t NVAL) {
    static const Format format = messageFormat("' INVALID NUMBER OF VALUES'");
    report(ctx, format, {int32_t{NVAL}});
}

void reportCountMismatch(ProgramContext& ctx, int16_t NVAL, int16_t NFIT) {
    static const Format format = messageFormat(
        "' NUMBER OF VALUES SET BY SUBROUTINE CRVFIT = ',I5,/,"
        "' PROBABLY NEED TO CALL CRVFIT BEFORE INTERPOLATING '");
    report(ctx, format, {int32_t{NVAL}, int32_t{NFIT}});
}

void reportExtrapolation(ProgramContext& ctx, int16_t NVAL, float xin, float xEnd) {
    static const Format format = messageFormat(
        "' EXTRAPOLATION ATTEMPTED, BUT NOT ALLOWED (IEXTR = 2)',/,"
        "' XIN = ',F15.5,5X,'X(N) = ',F15.5");
    report(ctx, format, {int32_t{NVAL}, xin, xEnd});
}

}  // namespace

float CRVINT(ProgramContext& ctx, CRVCOM& crvcom, const CrvintRequest& request, float& SLOPE,
             int16_t& IERR) {
    const int16_t IEXTR = request.IEXTR;
    const int16_t NVAL = request.NVAL;
    const std::span<const float> X = request.X;
    const std::span<const float> Y = request.Y;
    const float XIN = request.XIN;
    // This return and the next two leave SLOPE as the caller had it.
    if (NVAL != crvcom.NFIT) {
        IERR = 3;
        reportCountMismatch(ctx, NVAL, crvcom.NFIT);
        return 0.0f;
    }
    // A table too long for the tangents can only come from a failed fit.
    if (NVAL <= 0 || NVAL > CRVCOM::KDIM) {
        IERR = 2;
        reportInvalidCount(ctx, NVAL);
        return 0.0f;
    }
    const float y1 = tablePoint(Y, 1);
    if (NVAL == 1) {
        IERR = 1;
        reportSinglePoint(ctx, NVAL, y1);
        return y1;
    }
    IERR = 0;
    SLOPE = crvcom.TANG(1);

    // Outside the table: along the end tangent, or held at the end value.
    auto outside = [&](int end) {
        const float xEnd = tablePoint(X, end);
        const float yEnd = tablePoint(Y, end);
        // Zero or less follows the tangent, 1 holds the end value silently, and 2 or more holds it
        // too but reports and sets IERR to 4.
        if (IEXTR <= 0) {
            SLOPE = crvcom.TANG(end);
            return yEnd + (XIN - xEnd) * crvcom.TANG(end);
        }
        SLOPE = 0.0f;
        if (IEXTR >= 2) {
            IERR = 4;
            reportExtrapolation(ctx, NVAL, XIN, xEnd);
        }
        return yEnd;
    };
    // Strict comparisons keep an XIN equal to an end point inside the table.
    if (tablePoint(X, 1) > XIN) return outside(1);
    if (tablePoint(X, NVAL) < XIN) return outside(NVAL);
    // SLOPE already holds the line's slope, TANG(1).
    if (NVAL == 2) return y1 + (XIN - tablePoint(X, 1)) * crvcom.TANG(1);

    // The interval from the last one found onwards, wrapping round.
    int k = 1;
    // Tries each interval once at most. With NVAL = 5, LASTK = 4 and XIN in the first interval, k
    // runs 3, 4, then wraps to 1.
    for (int tries = 1; tries <= NVAL - 1; ++tries) {
        k = crvcom.LASTK - 1;
        if (tablePoint(X, k) <= XIN && tablePoint(X, k + 1) >= XIN) break;
        crvcom.LASTK = static_cast<int16_t>(crvcom.LASTK + 1);
        if (crvcom.LASTK > NVAL) crvcom.LASTK = 2;
    }

    const float xk = tablePoint(X, k);
    const float yk = tablePoint(Y, k);
    // Above zero when CRVFIT succeeded on this table, which the divisions below rely on.
    const float h = tablePoint(X, k + 1) - xk;
    const float d = XIN - xk;
    const float s = (tablePoint(Y, k + 1) - yk) / h;
    const float t1 = crvcom.TANG(k);
    const float t2 = crvcom.TANG(k + 1);
    // These coefficients make the cubic meet both points with tangents t1 and t2. For h = 2, a
    // rise of 4, t1 = 1 and t2 = 2: s = 2, c2 = 1, c3 = -0.25, and at d = 2 the rise is 2 + 4 - 2
    // = 4 and the slope 1 + 4 - 3 = 2.
    const float c2 = (3.0f * s - 2.0f * t1 - t2) / h;
    const float c3 = (t1 + t2 - 2.0f * s) / (h * h);
    SLOPE = t1 + 2.0f * c2 * d + 3.0f * c3 * d * d;
    return yk + t1 * d + c2 * d * d + c3 * d * d * d;
}

}  // namespace kavri
