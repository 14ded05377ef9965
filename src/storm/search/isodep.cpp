/*
 * Turns the storm row's increments into a depth for each isohyet, in two passes over DEPTH. The
 * first fills the isohyet rows with percentages interpolated for the storm area; the second scales
 * each column by its increment, which is still held in the storm row. For the largest increments
 * that row is then replaced by a depth interpolated from the scaled rows.
 */
#include "storm/search/isodep.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>

#include "storm/depth/lnkstm.h"

namespace kavri {

namespace {

constexpr int kPatternIncrements = 3;  // increments with a table of their own

}  // namespace

void ISODEP(ISOHYT& iso, const GENTAB& gen, float SA) {
    const float lnSA = std::log(SA);
    int upper = GENTAB::NAREA;
    // An SA beyond the last standard area leaves upper at the last column, and one below the first
    // gives upper = 2; either way the end pair is extended, with f1 above 1 or below 0.
    for (int k = 2; k <= GENTAB::NAREA; ++k) {
        if (gen.STAREA(k) >= SA) {
            upper = k;
            break;
        }
    }
    const int lower = upper - 1;
    const float lnLower = std::log(gen.STAREA(lower));
    const float f1 = (lnSA - lnLower) / (std::log(gen.STAREA(upper)) - lnLower);

    // The first index runs fastest: the rows of one column lie together.
    const int rows = std::clamp<int>(iso.NISO, 0, GENTAB::NISO);
    const auto depths = [&](int j) { return std::span<float>(&iso.DEPTH(1, j), ISOHYT::NROWS); };
    const auto percents = [&](int k, int m) {
        return std::span<const float>(&gen.GTAB(1, k, m), GENTAB::NISO);
    };

    // Percentages first: the four tables, then the fourth for increments 5..12.
    for (int m = 1; m <= GENTAB::NTAB; ++m) {
        const std::span<const float> below = percents(lower, m);
        const std::span<const float> above = percents(upper, m);
        const std::span<float> d = depths(m);
        for (std::size_t i = 0; i < static_cast<std::size_t>(rows); ++i) {
            const float a = below[i];
            d[i] = a + (above[i] - a) * f1;
        }
    }
    // Copied while column 4 still holds percentages, since the next loop scales each column by its
    // own increment.
    for (int j = GENTAB::NTAB + 1; j <= ISOHYT::NINC; ++j) {
        std::copy_n(depths(GENTAB::NTAB).begin(), rows, depths(j).begin());
    }

    const int p = linkedSuccessor(iso);
    float f2 = 0.0f;
    if (p != 0) {
        const float lnInner = std::log(iso.ISOARE(p - 1));
        // Between isohyets of 100 and 400 square miles, SA = 200 gives f2 = ln 2 / ln 4 = 0.5,
        // midway between their depths.
        f2 = (lnSA - lnInner) / (std::log(iso.ISOARE(p)) - lnInner);
    }
    for (int j = 1; j <= ISOHYT::NINC; ++j) {
        // Read before the storm row can be replaced below. An increment of 5 gives s = 0.05, so 80
        // percent becomes a depth of 4.
        const float s = 0.01f * iso.DEPTH(iso.ISTM, j);
        const std::span<float> d = depths(j);
        for (std::size_t i = 0; i < static_cast<std::size_t>(rows); ++i) d[i] = s * d[i];
        if (j <= kPatternIncrements && p != 0) {
            // Rows p - 1 and p must already be scaled, so this follows the loop over the rows.
            const float inner = iso.DEPTH(p - 1, j);
            iso.DEPTH(iso.ISTM, j) = inner + (iso.DEPTH(p, j) - inner) * f2;
        }
    }
}

}  // namespace kavri
