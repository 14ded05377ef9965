/*
 * Matches the card's area to a column of the PMP depth table and copies the depths there while
 * they keep rising. A rejected card adds one error for its area or for its first bad depth, never
 * both.
 */
#include "cards/rdhp.h"

#include <algorithm>
#include <array>

#include "cards/card_record.h"
#include "cards/validation_messages.h"

namespace kavri {

namespace {

// The standard areas an HP card may give: entries of PMPARE (entry 2 is
// derived, never read).
constexpr std::array<int, 6> kCardAreas = {1, 3, 4, 5, 6, 7};
constexpr float kAreaTolerance = 0.1f;

}  // namespace

void RDHP(ProgramContext& ctx, int16_t& NERR) {
    std::array<float, 1 + PMPCOM::NDUR> f{};
    readNumericCard(ctx, f, NERR);
    const float area = f[0];
    // Logged before any test, so rejected cards appear in the log as well.
    if (ctx.inputLog.keepCards) {
        HpPoint& point = ctx.inputLog.pass.hp.emplace_back();
        point.area = area;
        std::copy(f.begin() + 1, f.end(), point.depths.begin());
    }
    PMPCOM& pmp = ctx.pmpcom;
    int column = 0;
    for (const int j : kCardAreas) {
        if (pmp.PMPARE(j) - kAreaTolerance < area && area < pmp.PMPARE(j) + kAreaTolerance) {
            column = j;
            break;
        }
    }
    if (column == 0) {
        invalidPmpAreaError(ctx, area, NERR);
        return;
    }
    float previous = 0.0f;
    for (int k = 1; k <= PMPCOM::NDUR; ++k) {
        const float depth = f[static_cast<std::size_t>(k)];
        // Equal depths fail, and so does a blank field, which reads as 0. With 10, 12, 12 the
        // first two are stored, and the later rows of the column keep their earlier contents.
        if (!(depth > previous)) {
            depthNotIncreasingError(ctx, area, NERR);
            return;
        }
        pmp.PMPDEP(k, column) = depth;
        previous = depth;
    }
}

}  // namespace kavri
