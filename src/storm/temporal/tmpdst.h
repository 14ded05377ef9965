// TMPDST: the temporal distribution of the probable maximum storm, its
// printed hyetograph and its exports.
#pragma once

#include <cstdint>
#include <span>

#include "records/context.h"
#include "storm/temporal/hyetograph_exports.h"

namespace kavri {

// Arranges the twelve basin-average 6-hour depths AVGDEP(1..12) (in order of
// size) of the storm of area SA in time, at the interval TINT: at 6 hours each
// goes to its period SEQ(k); at a shorter interval the depth-duration table
// of the isohyets (DEPTH, AREAIN, ISOARE, GTAB5, RATIO1) is printed, its
// basin averages give the curve that HYETO breaks down. DEPMUL scales the
// hyetograph. Then the hyetograph is printed and, when PUNON is set, punched
// (PUNPI); when ZWSEEN is set it is handed to exports.WRRBX. Calculation
// errors of the basin averages are added to NERR. A depth, average or
// hyetograph value that is not finite is ERROR 23, added to NERR: the
// hyetograph is then neither printed nor exported.
void TMPDST(ProgramContext& ctx, float SA, std::span<const float> AVGDEP, int16_t& NERR,
            const HyetographExports& exports = builtHyetographExports());

}  // namespace kavri
