/*
 * Turns the page only past 60 lines: with LINES at 55, N = 5 stays and 6 turns.
 */
#include "records/page_fit.h"

#include "platform/unit_format.h"

namespace kavri {

void PAGFIT(ProgramContext& ctx, int16_t N) {
    static const Format newPage = Format::constant("('1')");
    if (int32_t{ctx.cardio.LINES} + int32_t{N} > kPageLength) {
        writeFormatted(ctx.units, ctx.cardio.IOUT, newPage, {});
        ctx.cardio.LINES = 1;
    }
}

}  // namespace kavri
