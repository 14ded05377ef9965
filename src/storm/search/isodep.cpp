#include "storm/search/isodep.h"

#include <cmath>

#include "storm/depth/lnkstm.h"

namespace kavri {

namespace {

constexpr int kPatternIncrements = 3;  // increments with a table of their own

}  // namespace

void ISODEP(ISOHYT& iso, const GENTAB& gen, float SA) {
    const float lnSA = std::log(SA);
    int upper = GENTAB::NAREA;
    for (int k = 2; k <= GENTAB::NAREA; ++k) {
        if (gen.STAREA(k) >= SA) {
            upper = k;
            break;
        }
    }
    const int lower = upper - 1;
    const float lnLower = std::log(gen.STAREA(lower));
    const float f1 = (lnSA - lnLower) / (std::log(gen.STAREA(upper)) - lnLower);

    // Percentages first: the four tables, then the fourth for increments 5..12.
    for (int m = 1; m <= GENTAB::NTAB; ++m) {
        for (int i = 1; i <= iso.NISO; ++i) {
            const float a = gen.GTAB(i, lower, m);
            iso.DEPTH(i, m) = a + (gen.GTAB(i, upper, m) - a) * f1;
        }
    }
    for (int j = GENTAB::NTAB + 1; j <= ISOHYT::NINC; ++j) {
        for (int i = 1; i <= iso.NISO; ++i) iso.DEPTH(i, j) = iso.DEPTH(i, GENTAB::NTAB);
    }

    const int p = linkedSuccessor(iso);
    float f2 = 0.0f;
    if (p != 0) {
        const float lnInner = std::log(iso.ISOARE(p - 1));
        f2 = (lnSA - lnInner) / (std::log(iso.ISOARE(p)) - lnInner);
    }
    for (int j = 1; j <= ISOHYT::NINC; ++j) {
        const float s = 0.01f * iso.DEPTH(iso.ISTM, j);
        for (int i = 1; i <= iso.NISO; ++i) iso.DEPTH(i, j) = s * iso.DEPTH(i, j);
        if (j <= kPatternIncrements && p != 0) {
            const float inner = iso.DEPTH(p - 1, j);
            iso.DEPTH(iso.ISTM, j) = inner + (iso.DEPTH(p, j) - inner) * f2;
        }
    }
}

}  // namespace kavri
