// A storm as the placement search leaves it for the temporal distribution:
// storm area 1650 square miles (between isohyets J and K, and between the
// pattern rows of 1500 and 1800), a basin of 800 square miles that holds 60 %
// of each isohyet up to its whole area, depths falling by 4.5 % from one
// isohyet to the next, and 1-hour ratio additions rising with isohyet and
// storm area.
#pragma once

#include <algorithm>
#include <array>

#include "records/context.h"

namespace kavri::test {

inline constexpr float kStormArea = 1650.0f;

// The 6-hour increments of isohyet A, in order of size.
inline constexpr std::array<float, 12> kIncrementsOfA = {6.0f, 2.5f, 1.6f,  1.2f,  0.9f, 0.75f,
                                                         0.6f, 0.5f, 0.42f, 0.35f, 0.3f, 0.25f};

// Basin-average 6-hour depths for the 6-hour interval.
inline constexpr std::array<float, 12> kAverageDepths = {3.62f, 1.48f, 0.97f, 0.71f, 0.55f, 0.44f,
                                                         0.37f, 0.31f, 0.26f, 0.22f, 0.18f, 0.15f};

inline void fillStorm(ProgramContext& ctx) {
    ISOHYT& iso = ctx.isohyt;
    iso.ISOARE(iso.ISTM) = kStormArea;
    ctx.basin.BAREA = 800.0f;
    ctx.basin.BNAME = "  BASIN1";
    ctx.timdst.RATIO1 = 0.3f;
    for (int i = 1; i <= 19; ++i) {
        iso.AREAIN(i) = std::min(0.6f * iso.ISOARE(i), 800.0f);
        for (int j = 1; j <= 12; ++j) {
            iso.DEPTH(i, j) = kIncrementsOfA[j - 1] * (1.0f - 0.045f * static_cast<float>(i - 1));
        }
        for (int k = 1; k <= 33; ++k) {
            ctx.gentab.GTAB5(i, k) =
                0.002f * static_cast<float>(i - 1) + 0.001f * static_cast<float>(k - 1);
        }
    }
    iso.AREAIN(iso.ISTM) = 800.0f;
    for (int j = 1; j <= 12; ++j) {
        iso.DEPTH(iso.ISTM, j) =
            j <= 3 ? iso.DEPTH(10, j) + (iso.DEPTH(11, j) - iso.DEPTH(10, j)) * 0.25f
                   : kIncrementsOfA[j - 1] * 0.6f;
    }
}

}  // namespace kavri::test
