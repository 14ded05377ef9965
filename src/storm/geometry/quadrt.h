// Real roots of a quadratic equation.
#pragma once

#include <cmath>
#include <cstdint>

namespace kavri {

// QUADRT: QUADRaTic roots.
// Roots of QA*x^2 + QB*x + QC = 0. NR = 2 with R1, R2 (equal for a double
// root), NR = 1 for a linear equation (R1 = R2), NR = 0 without a real root
// (R1 = R2 = 0). The larger root in magnitude is formed first and the other
// from the product of the roots, which keeps both accurate.
inline void QUADRT(double QA, double QB, double QC, double& R1, double& R2, int16_t& NR) {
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
