// CRVINT: value and slope of the curve fitted by CRVFIT.
#pragma once

#include <cstdint>
#include <span>

#include "records/context.h"
#include "storm/pmp/crvcom.h"

namespace kavri {

// The table last fitted, how to treat points outside it (IEXTR) and the
// point XIN at which the curve is wanted.
struct CrvintRequest {
    int16_t IEXTR = 0;
    int16_t NVAL = 0;
    std::span<const float> X{};
    std::span<const float> Y{};
    float XIN = 0.0f;
};

// CRVINT: CuRVe INTerpolation.
// The fitted curve at XIN, by cubic Hermite interpolation between the points
// with the tangents of the last CRVFIT; SLOPE = dY/dX there. NVAL, X and Y are
// the table last fitted. Outside X(1)..X(NVAL): IEXTR <= 0 extends the curve
// along the end tangent, 1 holds the end value (slope 0), 2 or more holds it
// and reports IERR = 4. Other statuses: 1 one point only (the value is Y(1),
// SLOPE unchanged), 2 NVAL not positive or above KDIM, 3 NVAL differs from the
// last fit; errors 2 and 3 return 0. Errors are printed on the report unit.
// Advances LASTK to the interval found.
float CRVINT(ProgramContext& ctx, CRVCOM& crvcom, const CrvintRequest& request, float& SLOPE,
             int16_t& IERR);

}  // namespace kavri
