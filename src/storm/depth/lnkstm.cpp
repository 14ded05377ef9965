/*
 * Splices the storm row into the index-linked order of isohyets and takes it out again, restoring
 * the direct link from k - 1 to k.
 */
#include "storm/depth/lnkstm.h"

namespace kavri {

void LNKSTM(ISOHYT& iso, float SA) {
    for (int k = 2; k <= iso.NISO; ++k) {
        if (iso.ISOARE(k) > SA) {
            iso.NXTISO(iso.ISTM) = static_cast<int16_t>(k);
            iso.NXTISO(k - 1) = iso.ISTM;
            return;
        }
    }
}

int linkedSuccessor(const ISOHYT& iso) {
    const int k = iso.NXTISO(iso.ISTM);
    // Both links must agree, so an entry left in NXTISO(ISTM) alone does not count as linked.
    if (k < 2 || k > iso.NISO || iso.NXTISO(k - 1) != iso.ISTM) return 0;
    return k;
}

void UNLSTM(ISOHYT& iso) {
    const int k = linkedSuccessor(iso);
    if (k == 0) return;
    iso.NXTISO(iso.ISTM) = -1;
    iso.NXTISO(k - 1) = static_cast<int16_t>(k);
}

}  // namespace kavri
