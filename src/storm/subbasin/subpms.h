// SUBPMS: the basin's probable maximum storm over each of its subbasins.
#pragma once

#include <cstdint>

#include "records/basin_results.h"
#include "records/context.h"

namespace kavri {

// SUBPMS: SUBbasins' Probable Maximum Storm.
// After the basin's storm of area SA (clamped) has been chosen and
// distributed (results.temporal), for each subbasin of SUBBAS, in card order:
// its outline turned counter-clockwise and its area as BNDGEO measures a
// boundary; the areas within it of the isohyets of the storm (same centre
// XSC, YSC, orientation ORIENT and isohyet areas ISOARE(1..ISTM)); its
// averages of the twelve 6-hour increments of the isohyet depths DEPTH; and,
// with the basin's interval, sequence and multiplier, its hyetograph, under
// 6 hours from its averages of the basin's depth-duration table. A
// subbasin's results are those of a basin of its outline whose storm is
// fixed at the basin's. Then each subbasin that reaches outside the basin
// is marked, and the report's subbasin section printed. An outline that encloses no
// area is ERROR 31 and a decrease of area within a subbasin ERROR 3, counted
// in NERR; that subbasin gets no hyetograph. Results go to
// results.subbasins.
void SUBPMS(ProgramContext& ctx, float SA, int16_t& NERR, BasinResults& results);

// The storm over one subbasin, as SUBPMS computes it, without report or
// checks; sub.SX, SY, NBND, SNAME set on entry. Returns false (NERR
// counted) when it got no hyetograph.
bool subbasinStorm(ProgramContext& ctx, float SA, const TemporalResults& basinTemporal,
                   SubbasinResults& sub, int16_t& NERR);

}  // namespace kavri
