/*
 * Fills the database slot with a lambda that hands its arguments on to WRRBX, in a new structure
 * for each call.
 */
#include "storm/temporal/hyetograph_exports.h"

#include "export/wrrbx.h"

namespace kavri {

HyetographExports builtHyetographExports() {
    HyetographExports exports;
    exports.WRRBX = [](ProgramContext& ctx, std::span<const float> VAL, int16_t N,
                       const std::string& NAME, float TINT) { WRRBX(ctx, VAL, N, NAME, TINT); };
    return exports;
}

}  // namespace kavri
