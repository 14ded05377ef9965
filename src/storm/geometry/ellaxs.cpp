/*
 * Turns an area into two half axes: S = 7.854 gives B of about 1 and A of about 2.5.
 */
#include "storm/geometry/ellaxs.h"

#include <cmath>

namespace kavri {

void ELLAXS(float S, float& A, float& B) {
    B = std::sqrt(S / (2.5f * 3.14159f));
    A = 2.5f * B;
}

}  // namespace kavri
