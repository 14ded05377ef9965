/*
 * Puts the storm row into the isohyet order list and takes it out again.
 */
#include "storm/temporal/storm_row_link.h"

namespace kavri::temporal {

void LNKSTM(ISOHYT& isohyt, float SA) {
    for (int k = 2; k <= isohyt.NISO; ++k) {
        // An isohyet equal to SA stays before the storm row. If none is larger, the list is
        // unchanged.
        if (isohyt.ISOARE(k) > SA) {
            isohyt.NXTISO(isohyt.ISTM) = static_cast<int16_t>(k);
            isohyt.NXTISO(k - 1) = isohyt.ISTM;
            return;
        }
    }
}

void UNLSTM(ISOHYT& isohyt) {
    const int k = isohyt.NXTISO(isohyt.ISTM);
    isohyt.NXTISO(isohyt.ISTM) = -1;
    // Without a valid link, as after an earlier UNLSTM, the other entries stay untouched.
    if (k < 2 || k > isohyt.NISO || isohyt.NXTISO(k - 1) != isohyt.ISTM) return;
    isohyt.NXTISO(k - 1) = static_cast<int16_t>(k);
}

}  // namespace kavri::temporal
