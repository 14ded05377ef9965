/*
 * Solves the equation by cases, the linear one first because the quadratic formulas divide by QA.
 */
#include "storm/geometry/quadrt.h"

#include <cmath>

namespace kavri {

void QUADRT(double QA, double QB, double QC, double& R1, double& R2, int16_t& NR) {
    if (QA == 0.0) {
        if (QB == 0.0) {  // no equation left
            NR = 0;
            R1 = R2 = 0.0;
            return;
        }
        NR = 1;
        R1 = R2 = -QC / QB;
        return;
    }
    const double d = QB * QB - 4.0 * QA * QC;
    if (d > 0.0) {
        NR = 2;
        // The square root takes the sign that adds to -QB, so no digits cancel: x^2 - 3x + 2 gives
        // R1 = (3 + 1) / 2 = 2, then R2 = 2 / 2 = 1.
        R1 = QB >= 0.0 ? (-QB - std::sqrt(d)) / (2.0 * QA) : (-QB + std::sqrt(d)) / (2.0 * QA);
        R2 = QC / (QA * R1);
    } else if (d == 0.0) {
        NR = 2;
        R1 = R2 = -QB / (2.0 * QA);
    } else {
        NR = 0;
        R1 = R2 = 0.0;
    }
}

}  // namespace kavri
