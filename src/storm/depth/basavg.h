// Basin-average depths of a set of isohyet depth columns.
#pragma once

#include <cstdint>
#include <span>

#include "records/context.h"

namespace kavri {

// The NCOL columns of depths, the isohyets' areas within the basin, their
// order and the basin's area.
struct BasavgRequest {
    int16_t NCOL = 0;
    std::span<const float> DEPTH{};
    const Array1<float, ISOHYT::NROWS>& AREAIN;
    const Array1<int16_t, ISOHYT::NROWS>& NXTISO;
    float BAREA = 0.0f;
};

// BASAVG: BASin AVeraGe depths.
// DEPTH holds NCOL columns of the ISOHYT::NROWS isohyet rows, column j at
// (j - 1) * NROWS (the storage of an Array2 with NROWS rows); AVGDEP(j) gets
// the basin average of column j, j = 1..NCOL (limited to what both spans
// hold).
//
// The rows are walked in the order of NXTISO from row 1. Each decrease of
// AREAIN along the walk is reported as ERROR 3 and counted in NERR. When
// NERR is not 0, when the storm does not reach the basin (AREAIN is 0 at the
// first row without depth) or when the basin has no area, the averages are
// 0. Otherwise the volume is the depth of the outermost isohyet over its
// area within the basin plus, for each step between neighbouring rows, the
// step in depth over the frustum mean of their two areas, divided by BAREA,
// the area of the basin (or subbasin) in square miles.
void BASAVG(ProgramContext& ctx, const BasavgRequest& request, std::span<float> AVGDEP,
            int16_t& NERR);

}  // namespace kavri
