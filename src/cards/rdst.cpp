/*
 * Stores the storm's timing values first and tests them afterwards, so TINT and RATIO1 keep even a
 * rejected value; NERR carries the verdict.
 */
#include "cards/rdst.h"

#include <array>

#include "cards/card_record.h"
#include "cards/peak_sequence.h"
#include "cards/validation_messages.h"
#include "common/numeric.h"
#include "records/storm_interval.h"

namespace kavri {

namespace {

constexpr float kLowestRatio = 0.265f;
constexpr float kHighestRatio = 0.355f;

// The number of the interval error of IT, or 0 when IT is accepted.
int intervalErrorNumber(int32_t IT) {
    // This test comes first so that the divisions below never see zero. Then 15 divides 60 and
    // passes, 45 gives 14, 90 divides 360 and passes, and 100 gives 16.
    if (IT < 5) return 13;
    if (IT < 60) return 60 % IT != 0 ? 14 : 0;
    if (IT > 360) return 15;
    return 360 % IT != 0 ? 16 : 0;
}

}  // namespace

void RDST(ProgramContext& ctx, int16_t& NERR) {
    std::array<float, 4> f{};
    readNumericCard(ctx, f, NERR);
    TIMDST& t = ctx.timdst;
    t.TINT = f[0];
    t.RATIO1 = f[1];
    const int16_t P = toInt16(f[2]);
    t.DEPMUL = f[3];

    if (const int number = intervalErrorNumber(stormInterval(t.TINT).wholeMinutes); number != 0) {
        intervalError(ctx, number, NERR);
    }
    if (t.RATIO1 < kLowestRatio || t.RATIO1 > kHighestRatio) ratioError(ctx, NERR);
    // Zero or less, a blank field included, leaves SEQ as it is. P is already truncated, so 4.9
    // counts as 4 and is an error.
    if (P > 0) {
        if (P < 5 || P > 12) {
            peakPositionError(ctx, NERR);
        } else {
            t.SEQ = peakSequence(P);
        }
    }
    if (t.DEPMUL <= 0.0f) t.DEPMUL = 1.0f;
}

}  // namespace kavri
