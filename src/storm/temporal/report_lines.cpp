/*
 * Writes the temporal stage's lines on unit IOUT and keeps their count. Writing leaves LINES as it
 * is; counting is a separate call to addLines, which stops at the 16-bit limit instead of
 * wrapping.
 */
#include "storm/temporal/report_lines.h"

#include "common/numeric.h"
#include "platform/unit_format.h"

namespace kavri::temporal {

void report(ProgramContext& ctx, const Format& format, std::initializer_list<OutValue> values) {
    writeFormatted(ctx.units, ctx.cardio.IOUT, format, values);
}

void report(ProgramContext& ctx, const Format& format, std::span<const OutValue> values) {
    writeFormatted(ctx.units, ctx.cardio.IOUT, format, values);
}

void addLines(ProgramContext& ctx, int32_t count) {
    ctx.cardio.LINES = clampInt16(int32_t{ctx.cardio.LINES} + count);
}

}  // namespace kavri::temporal
