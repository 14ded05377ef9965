// Basin geometry of a basin given by its boundary.
#pragma once

#include <cstdint>

#include "records/basin_results.h"
#include "records/context.h"

namespace kavri {

// BNDGEO: BouNDary GEOmetry.
// For a basin with NBND boundary points: prints the boundary and scale;
// computes area and centroid in double precision; reverses a clockwise
// boundary; BAREA := area in square miles; prints area and centroid; makes
// the centroid the storm centre when none is set (SCSEEN); the basin plot
// (plotBasinMap) may follow. A boundary that encloses no area is reported as
// calculation error 22 and counted in NERR, and nothing else is done. The
// boundary as given, the scale, area and centroid go to results.boundary.
void BNDGEO(ProgramContext& ctx, int16_t& NERR, BasinResults& results);

}  // namespace kavri
