/*
 * Stores the three plot options of one card, with defaults for the two spacings but none for
 * IPLOT.
 */
#include "cards/rdpl.h"

#include <array>

#include "cards/card_record.h"
#include "common/numeric.h"

namespace kavri {

namespace {
constexpr int16_t kDefaultCharactersPerInch = 10;
constexpr int16_t kDefaultLinesPerInch = 6;

int16_t positiveOr(int16_t value, int16_t otherwise) {
    return value > 0 ? value : otherwise;
}
}  // namespace

void RDPL(ProgramContext& ctx, int16_t& NERR) {
    std::array<float, 3> f{};
    readNumericCard(ctx, f, NERR);
    ctx.cardio.IPLOT = toInt16(f[0]);
    // The default is chosen after truncation, so 0.7 becomes 0 and then 10, just as a blank field
    // does.
    ctx.plot.PLTCPI = positiveOr(toInt16(f[1]), kDefaultCharactersPerInch);
    ctx.plot.PLTLPI = positiveOr(toInt16(f[2]), kDefaultLinesPerInch);
}

}  // namespace kavri
