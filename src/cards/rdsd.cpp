#include "cards/rdsd.h"

#include <array>
#include <span>

#include "cards/card_record.h"
#include "cards/validation_messages.h"
#include "common/numeric.h"

namespace kavri {

namespace {

constexpr int kPositions = 12;

}  // namespace

void RDSD(ProgramContext& ctx, int16_t& NERR) {
    std::array<float, kPositions> M{};
    readNumericCard(ctx, std::span(M).first(kCardFields), NERR);
    if (ctx.cardio.NXTCOD != "SD") {
        secondSdCardError(ctx, NERR);
        return;
    }
    readNumericCard(ctx, std::span(M).subspan(kCardFields), NERR);
    std::array<bool, kPositions> given{};
    bool outOfRange = false;
    bool repeated = false;
    for (int i = 1; i <= kPositions; ++i) {
        const int16_t k = toInt16(M[static_cast<std::size_t>(i - 1)]);
        if (k < 1 || k > kPositions) {
            magnitudeRangeError(ctx, k, NERR);
            outOfRange = true;
            continue;
        }
        ctx.timdst.SEQ(k) = static_cast<int16_t>(i);
        bool& seen = given[static_cast<std::size_t>(k - 1)];
        repeated = repeated || seen;
        seen = true;
    }
    // Twelve magnitudes in 1..12 without a repeat are each of 1..12 once (a
    // test of their sum alone would pass 2, 2 in place of 1, 3).
    if (repeated && !outOfRange) magnitudeRepeatedError(ctx, NERR);
}

}  // namespace kavri
