/*
 * Places ranked sub-increments about the middle, even J before it; J = 4, N = 6 gives 3 - 2 + 1 =
 * 2.
 */
#include "storm/temporal/ctrpos.h"

#include "common/numeric.h"

namespace kavri {

int16_t CTRPOS(int16_t J, int16_t N) {
    const int32_t half = N / 2;
    const int32_t step = J / 2;
    return clampInt16(J % 2 == 0 ? half - step + 1 : half + step + 1);
}

}  // namespace kavri
