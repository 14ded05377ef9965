/*
 * Works out the cubic of each interval once, so that a reading needs only a search and one
 * polynomial. The constructor decides whether the table qualifies; at() then evaluates a stored
 * cubic or passes the request to CRVINT. Both ways use LASTK in crvcom, so a search starts from
 * the interval found last.
 */
#include "storm/pmp/held_curve.h"

#include <cstddef>

#include "storm/pmp/crvint.h"

namespace kavri {

namespace {

constexpr int16_t kHoldEnds = 1;  // IEXTR

}  // namespace

HeldCurve::HeldCurve(ProgramContext& ctx, CRVCOM& crvcom, std::span<const float> X,
                     std::span<const float> Y, int16_t NVAL)
    : ctx_(ctx), crvcom_(crvcom), X_(X), Y_(Y), NVAL_(NVAL) {
    const auto n = static_cast<std::size_t>(NVAL);
    // LASTK must lie in 2..NVAL because at() indexes with LASTK - 2 unchecked.
    direct_ = NVAL >= 2 && NVAL <= kMaxPoints && NVAL == crvcom.NFIT && n <= X.size() &&
              n <= Y.size() && crvcom.LASTK >= 2 && crvcom.LASTK <= NVAL;
    if (!direct_) return;
    // The coefficients CRVINT works out for interval k, in its order.
    for (int k = 1; k < NVAL; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        const float h = X[i + 1] - X[i];
        const float s = (Y[i + 1] - Y[i]) / h;
        const float t1 = crvcom.TANG(k);
        const float t2 = crvcom.TANG(k + 1);
        // With h = 2, a rise of 4 (s = 2) and tangents 1 and 3, c2 = (6 - 2 - 3) / 2 = 0.5 and c3
        // = 0; at d = 2 the cubic adds 2 + 0.5·4 = 4, the full rise.
        cubic_[i] = {t1, (3.0f * s - 2.0f * t1 - t2) / h, (t1 + t2 - 2.0f * s) / (h * h)};
    }
}

// Kept apart, so that the direct reading needs no frame for the request.
[[gnu::noinline]] float HeldCurve::interpolated(float XIN) {
    float slope = 0.0f;
    int16_t ierr = 0;
    return CRVINT(ctx_, crvcom_, {.IEXTR = kHoldEnds, .NVAL = NVAL_, .X = X_, .Y = Y_, .XIN = XIN},
                  slope, ierr);
}

float HeldCurve::at(float XIN) {
    if (!direct_) return interpolated(XIN);
    const auto last = static_cast<std::size_t>(NVAL_ - 1);
    if (X_[0] > XIN) return Y_[0];
    if (X_[last] < XIN) return Y_[last];
    if (NVAL_ == 2) return Y_[0] + (XIN - X_[0]) * crvcom_.TANG(1);

    // The interval from the last one found onwards, wrapping round.
    std::size_t i = 0;
    for (int tries = 1; tries <= NVAL_ - 1; ++tries) {
        // LASTK is the interval's end point counted from 1, so its start counted from 0 is LASTK -
        // 2. With NVAL = 4, LASTK = 4 gives i = 2; the next step wraps LASTK to 2, giving i = 0.
        i = static_cast<std::size_t>(crvcom_.LASTK - 2);
        if (X_[i] <= XIN && X_[i + 1] >= XIN) break;
        crvcom_.LASTK = static_cast<int16_t>(crvcom_.LASTK + 1);
        if (crvcom_.LASTK > NVAL_) crvcom_.LASTK = 2;
    }
    const float d = XIN - X_[i];
    const Cubic& c = cubic_[i];
    return Y_[i] + c.t1 * d + c.c2 * d * d + c.c3 * d * d * d;
}

}  // namespace kavri
