/*
 * Breaks the page before a block that would run over its end.
 */
#include "storm/plot/page_fit.h"

#include "platform/unit_format.h"

namespace kavri {

void fitPage(ProgramContext& ctx, int16_t N) {
    constexpr int32_t pageLength = 60;
    static const Format newPage = Format::constant("('1')");
    // A block may end exactly on the last line: 50 + 10 stays, 51 + 10 starts a page.
    if (int32_t{ctx.cardio.LINES} + int32_t{N} > pageLength) {
        writeFormatted(ctx.units, ctx.cardio.IOUT, newPage, {});
        ctx.cardio.LINES = 1;
    }
}

}  // namespace kavri
