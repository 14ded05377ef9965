/*
 * Picks a series colour from a fixed palette of eight, wrapping in both directions: index 8 gives
 * entry 0 and -1 gives entry 7.
 */
#include "figures/figure_style.h"

namespace kavri::figures::style {

Colour series(int index) {
    static constexpr Colour kSeries[] = {
        {0.00, 0.45, 0.70}, {0.84, 0.37, 0.00}, {0.00, 0.62, 0.45}, {0.80, 0.47, 0.65},
        {0.34, 0.34, 0.34}, {0.90, 0.62, 0.00}, {0.35, 0.70, 0.90}, {0.60, 0.20, 0.20},
    };
    constexpr int n = sizeof kSeries / sizeof kSeries[0];
    return kSeries[((index % n) + n) % n];
}

}  // namespace kavri::figures::style
