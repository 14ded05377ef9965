#include "storm/pmp/pmpsix.h"

#include <array>
#include <cmath>

#include "storm/pmp/lsqlin.h"

namespace kavri {

namespace {

constexpr int kDurations = PMPCOM::NDUR;
// The durations in 6-hour periods: 6, 12, 24, 48 and 72 hours.
constexpr std::array<float, kDurations> kPeriods = {1.0f, 2.0f, 4.0f, 8.0f, 12.0f};

using Depths = PmpFits::Depths;
using Increments = PmpFits::Increments;

// The cumulative depths at the area, interpolated linearly in ln(area)
// between the standard areas that bracket it.
Depths depthsAtArea(const PMPCOM& pmp, float area) {
    int l = 2;
    if (!(pmp.PMPARE(2) >= area)) {
        l = 3;
        while (l < PMPCOM::NAREA && !(pmp.PMPARE(l) >= area)) ++l;
    }
    const int k = l - 1;
    const float f = (std::log(area) - std::log(pmp.PMPARE(k))) /
                    (std::log(pmp.PMPARE(l)) - std::log(pmp.PMPARE(k)));
    Depths d{};
    for (int i = 1; i <= kDurations; ++i) {
        const float low = pmp.PMPDEP(i, k);
        d[static_cast<std::size_t>(i - 1)] = low + (pmp.PMPDEP(i, l) - low) * f;
    }
    return d;
}

struct Trial {
    float a = 0.0f;
    float b = 0.0f;
    float misfit = 0.0f;
};

// The terms of the shift s that do not depend on the depths, as LSQLIN
// sums them; from those kept when s was tried before.
PmpFits::ShiftTerms shiftTerms(PmpFits& fits, float s) {
    if (const PmpFits::ShiftTerms* kept = fits.findShift(s)) return *kept;
    PmpFits::ShiftTerms t;
    for (std::size_t i = 0; i < t.x.size(); ++i) {
        const float x = std::log(kPeriods[i] + s);
        t.x[i] = x;
        t.sx += x;
        t.sxx += x * x;
    }
    fits.keepShift(s, t);
    return t;
}

// The least-squares A, B of depth = A + B·ln(n + s) (the line of LSQLIN
// through the points (ln(n + s), d), sy the sum of the depths) and its sum
// of squared residuals.
Trial fitTrial(PmpFits& fits, const Depths& d, float sy, float s) {
    const PmpFits::ShiftTerms x = shiftTerms(fits, s);
    float sxy = 0.0f;
    for (std::size_t i = 0; i < d.size(); ++i) sxy += x.x[i] * d[i];
    Trial t;
    lineFromSums(
        {.n = static_cast<float>(kDurations), .sx = x.sx, .sy = sy, .sxx = x.sxx, .sxy = sxy}, t.a,
        t.b);
    for (std::size_t i = 0; i < d.size(); ++i) {
        const float r = t.a + t.b * x.x[i] - d[i];
        t.misfit += r * r;
    }
    return t;
}

// Steps s from start by step while the misfit improves (at most `trials`
// times); returns the last improving s (first trial when none improves) and
// leaves in last the trial evaluated last.
float searchShift(PmpFits& fits, const Depths& d, float sy, float start, float step, int trials,
                  Trial& last) {
    float s = start;
    float best = 1.0e20f;
    float sbest = start + step;
    for (int i = 0; i < trials; ++i) {
        s += step;
        last = fitTrial(fits, d, sy, s);
        if (!(last.misfit < best)) break;
        best = last.misfit;
        sbest = s;
    }
    return sbest;
}

// The increments of the curve fitted to the depths d.
Increments fittedIncrements(PmpFits& fits, const Depths& d) {
    float sy = 0.0f;
    for (const float depth : d) sy += depth;
    Trial last;
    const float coarse = searchShift(fits, d, sy, -1.0f, 0.05f, 50, last);
    const float sbest = searchShift(fits, d, sy, coarse - 0.05f, 0.01f, 10, last);

    Increments increments{};
    float before = 0.0f;
    for (std::size_t j = 0; j < increments.size(); ++j) {
        const float cumulative = last.a + last.b * std::log(static_cast<float>(j + 1) + sbest);
        increments[j] = cumulative - before;
        before = cumulative;
    }
    return increments;
}

}  // namespace

void PMPSIX(ProgramRecords& records, float& AREA) {
    if (AREA > 20000.0f) AREA = 20000.0f;
    if (AREA < 10.0f) AREA = 10.0f;
    const Depths d = depthsAtArea(records.pmpcom, AREA);

    const Increments* kept = records.pmpFits.find(d);
    Increments fitted{};
    if (kept == nullptr) {
        fitted = fittedIncrements(records.pmpFits, d);
        records.pmpFits.keep(d, fitted);
        kept = &fitted;
    }
    ISOHYT& iso = records.isohyt;
    for (int j = 1; j <= ISOHYT::NINC; ++j)
        iso.DEPTH(iso.ISTM, j) = (*kept)[static_cast<std::size_t>(j - 1)];
}

}  // namespace kavri
