// CRVFIT: tangents of a shape-preserving curve through a table of points, for
// evaluation by CRVINT.
#pragma once

#include <cstdint>
#include <span>

#include "records/context.h"
#include "storm/pmp/crvcom.h"

namespace kavri {

// The table to fit and whether its tangents are printed (IPRT).
struct CrvfitRequest {
    int16_t IPRT = 0;
    int16_t NVAL = 0;
    std::span<const float> X{};
    std::span<const float> Y{};
};

// CRVFIT: CuRVe FIT.
// Fits the table X(1..NVAL), Y(1..NVAL) (X strictly increasing): stores
// NFIT = NVAL and LASTK = 2, then one tangent per point in TANG. Each interior
// tangent is the harmonic mean of the neighbouring segment slopes, zero where
// the slope changes sign or is zero; the end tangents are harmonic means of the
// end slope and an extrapolated slope. IERR: 0 success (also NVAL < 2, where
// nothing is computed), 1 NVAL above KDIM, 2 X not strictly increasing
// (tangents already computed stay). Errors are printed on the report unit;
// IPRT > 0 prints the tangents of a successful fit of three points or more.
void CRVFIT(ProgramContext& ctx, CRVCOM& crvcom, const CrvfitRequest& request, int16_t& IERR);

}  // namespace kavri
