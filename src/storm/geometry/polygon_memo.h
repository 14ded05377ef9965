// What the area of an ellipse inside a polygon needs of the polygon alone
// (and of the ellipses' aspect), made on first use and kept for the next
// ellipse on the same polygon.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "storm/geometry/edge_bands.h"

namespace kavri {

// The winding sum about the origin of one polygon in frames turned about
// the origin, kept for all of them: turning leaves the sum as it is, to
// rounding that could tell only for a polygon passing within rounding of
// the origin, and the sum is asked for only when the boundary never enters
// the ellipse about the origin, which such a polygon does.
using TurnedWinding = std::optional<float>;

class PolygonMemo {
  public:
    PolygonMemo() = default;
    // A memo whose winding sum is the one kept for all frames.
    explicit PolygonMemo(TurnedWinding& winding) : winding_(&winding) {}
    PolygonMemo(const PolygonMemo&) = delete;
    PolygonMemo& operator=(const PolygonMemo&) = delete;

    // The winding sum about the origin: SUBANG summed over the edges in
    // order, from the edge (point n -> point 1) on, with the same results.
    float winding(std::span<const float> X, std::span<const float> Y, int n);

    // The edges measured for ellipses of aspect A/B (edgeBands), made for
    // the aspect of the first call; nullptr when asked for another aspect
    // than that by more than EdgeBands::kAspectTolerance.
    const EdgeBands* bands(std::span<const float> X, std::span<const float> Y, int n,
                           double aspect);

    // The trapezoid terms of all edges summed in order from edge 1, each
    // sum rounded to REAL as the area's traversal rounds it (of the bands
    // made).
    float termSum();

    // Room for n integers, kept for the next ellipse.
    std::span<int> scratch(int n);

  private:
    TurnedWinding ownWinding_;
    TurnedWinding* winding_ = &ownWinding_;
    std::optional<EdgeBands> bands_;
    std::optional<float> termSum_;
    std::vector<int> scratch_;
};

}  // namespace kavri
