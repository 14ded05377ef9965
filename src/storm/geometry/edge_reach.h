// How near the origin each edge of a polygon may come as SEGELL sees it,
// so that a polygon wholly beyond an ellipse centred on the origin is known
// at once, and the trapezoid term of each edge.
#pragma once

#include <span>
#include <vector>

namespace kavri {

struct EdgeReach {
    double term;     // (x2 + x1) * (y2 - y1), as the area's sum adds it
    double nearest;  // nearest the origin that SEGELL may see the edge
};

// The edges point k -> point k+1 (the last one closing on point 1). An edge
// SEGELL takes as vertical (x = its first x) may stand nearer by the change
// of x along it, at most a thousandth of its length; the nearest reach
// allows for that in whatever frame the polygon is, so that it is the same
// in every frame turned about the origin (to rounding). A point that is not
// a number makes the edge's reach not a number.
std::vector<EdgeReach> edgeReaches(std::span<const float> X, std::span<const float> Y, int n);

}  // namespace kavri
