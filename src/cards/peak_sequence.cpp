/*
 * Grows a contiguous block of positions outward from the peak, one position per rank, until all
 * twelve are used. lo and hi are the ends of the block, and lowerSide tells whose turn it is.
 */
#include "cards/peak_sequence.h"

#include <algorithm>

namespace kavri {

namespace {
constexpr int kPeriods = 12;
constexpr int kFirstPeakPosition = 5;  // earliest position of the four largest
constexpr int kPeakIncrements = 4;
}  // namespace

Array1<int16_t, 12> peakSequence(int16_t P) {
    Array1<int16_t, kPeriods> SEQ;
    // The clamp keeps the walk inside 1 to 12 for any P.
    const int peak = std::clamp<int>(P, kFirstPeakPosition, kPeriods);
    int lo = peak;
    int hi = peak;
    bool lowerSide = true;
    SEQ(1) = static_cast<int16_t>(peak);
    for (int k = 2; k <= kPeriods; ++k) {
        int taken = 0;
        if (lowerSide) {
            // Ranks 2 to 4 may not go below position 5; later ranks may go down to 1. P = 6 gives
            // 6, 5, 7, 8, 4, 9, 3, 10, 2, 11, 1, 12.
            const bool canGoLower = k <= kPeakIncrements ? lo > kFirstPeakPosition : lo > 1;
            if (canGoLower) {
                taken = --lo;
                lowerSide = false;
            } else {
                taken = ++hi;
            }
        } else {
            if (hi < kPeriods) {
                taken = ++hi;
                lowerSide = true;
            } else {
                taken = --lo;
            }
        }
        SEQ(k) = static_cast<int16_t>(taken);
    }
    return SEQ;
}

}  // namespace kavri
