// Real roots of a quadratic equation.
#pragma once

#include <cstdint>

namespace kavri {

// QUADRT: QUADRaTic roots.
// Roots of QA*x^2 + QB*x + QC = 0. NR = 2 with R1, R2 (equal for a double
// root), NR = 1 for a linear equation (R1 = R2), NR = 0 without a real root
// (R1 = R2 = 0). The larger root in magnitude is formed first and the other
// from the product of the roots, which keeps both accurate.
void QUADRT(double QA, double QB, double QC, double& R1, double& R2, int16_t& NR);

}  // namespace kavri
