/*
 * Loads the isohyet areas through RDARR and then checks that they do not decrease, leaving the
 * stored values as read.
 */
#include "cards/rdsi.h"

#include "cards/rdarr.h"
#include "cards/validation_messages.h"

namespace kavri {

namespace {
constexpr int kStandardIsohyets = 19;  // A..S; row 20 is the storm area's
}  // namespace

void RDSI(ProgramContext& ctx, int16_t& NERR) {
    ISOHYT& iso = ctx.isohyt;
    // A positive N selects RDARR's fixed count, so missing values become 0.
    int16_t N = ISOHYT::NROWS;
    RDARR(ctx, iso.AREAIN.values(), N, ISOHYT::NROWS, NERR);
    for (int i = 2; i <= kStandardIsohyets; ++i) {
        if (iso.AREAIN(i - 1) > iso.AREAIN(i)) isohyetAreaError(ctx, i, NERR);
    }
}

}  // namespace kavri
