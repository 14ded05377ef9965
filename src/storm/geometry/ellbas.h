// Area of an isohyet's ellipse inside the basin.
#pragma once

#include <cstdint>
#include <span>

#include "storm/geometry/isohyet_drawing.h"
#include "storm/geometry/polygon_memo.h"

namespace kavri {

// The ellipse's half axes A and B and the first N points of X, Y.
struct EllbasRequest {
    float A = 0.0f;
    float B = 0.0f;
    std::span<const float> X{};
    std::span<const float> Y{};
    int16_t N = 0;
};

// ELLBAS: ELLipse in the BASin.
// Area of the ellipse x^2/A^2 + y^2/B^2 <= 1 inside the closed
// counter-clockwise polygon of the first N points of X, Y, in the square of
// their units. The boundary is clipped to the ellipse and the result is the
// trapezoid sum of the boundary pieces inside it and of the elliptic arcs
// (20 chords each) that close them, each chord given to the drawing when
// there is one. When the boundary
// never enters the ellipse, the ellipse lies wholly inside the basin (drawn
// whole, area pi*A*B) or wholly outside (0). An ellipse without area or a
// polygon of fewer than three points gives 0.
//
// What depends on the polygon alone (and on the ellipses' aspect A/B, that
// of the first call) a caller that computes several ellipses on one polygon
// may keep in one memo passed to each call, so that it is made once; the
// result is the same with or without, and for an ellipse of another aspect.
// A memo serves one polygon and must be new for another.
float ELLBAS(const EllbasRequest& request, PolygonMemo* memo = nullptr,
             IsohyetDrawing* drawing = nullptr);

}  // namespace kavri
