// How near to and how far from the centre each edge of a polygon lies,
// measured for ellipses of one aspect centred on the origin, so that for
// each ellipse of that aspect the edges SEGELL need not be asked about are
// known by two comparisons; and the trapezoid term of each edge.
#pragma once

#include <span>
#include <vector>

#include "storm/geometry/edge_screen.h"

namespace kavri {

// The scaled level of a point (x, y) for the aspect k = A/B is
// x^2/k^2 + y^2: B^2 times the ellipse's equation x^2/A^2 + y^2/B^2.
struct EdgeBand {
    double term;  // (x2 + x1) * (y2 - y1), as the area's sum adds it
    double low;   // least scaled level along the edge as SEGELL sees it
    double high;  // greatest scaled level of the edge as SEGELL sees it
};

struct EdgeBands {
    // Aspects that differ by at most this part are taken as one.
    static constexpr double kAspectTolerance = 1e-6;

    // Edges in runs of kRun (the last one may be shorter).
    static constexpr int kRun = 8;
    // The least low and greatest high of a run of edges, not numbers when
    // those of an edge of it are not.
    struct Run {
        double low;
        double high;
    };

    double aspect = 0.0;  // k = A/B of the ellipses measured for
    std::vector<EdgeBand> edges;
    std::vector<Run> runs;  // run r: edges r * kRun + 1 .. (r + 1) * kRun
    double lowest = 0.0;    // least low of all edges
    double highest = 0.0;   // greatest high of all edges
    bool finite = true;     // every coordinate a finite number
    // Every sum of trapezoid terms of a traversal (at most three for each
    // edge, each at most 4 m^2 for the largest coordinate m) lies well within
    // the range of a REAL, so that rounding a sum to REAL needs no limit.
    bool tame = false;
};

// The edge screen (EdgeScreen's margins) in scaled levels for the ellipse
// of semi-minor axis B and an aspect within kAspectTolerance of the bands':
// an edge whose levels all lie below inner (well inside the ellipse) or
// above outer (well outside) meets it nowhere as SEGELL sees it. The
// margins are made a little wider than EdgeScreen's for the difference of
// aspect (which changes a level by at most 2.1 parts in a million).
class BandScreen {
  public:
    explicit BandScreen(float B)
        : inner_(EdgeScreen::kWellInside * (1.0 - kSlack) * B * B),
          outer_(EdgeScreen::kWellOutside * (1.0 + kSlack) * B * B) {}
    // An edge, or a run of edges all of which are passed over.
    template <class Levels>
    bool missed(const Levels& edge) const {
        return edge.high < inner_ || edge.low > outer_;
    }
    // Whether every edge is well inside, or every edge well outside.
    bool holdsWhole(const EdgeBands& bands) const { return bands.finite && bands.highest < inner_; }
    bool clearOfAll(const EdgeBands& bands) const { return bands.finite && bands.lowest > outer_; }

  private:
    static constexpr double kSlack = 10.0 * EdgeBands::kAspectTolerance;
    double inner_;
    double outer_;
};

// The edges point k -> point k+1 (the last one closing on point 1). An edge
// SEGELL takes as vertical (a slope of 1000 or more, the line x = its first
// x) is measured along that line, from its first point to the height of its
// second. An edge with a coordinate that is not finite gets a low and high
// that are not numbers, so that no comparison passes it over.
EdgeBands edgeBands(std::span<const float> X, std::span<const float> Y, int n, double aspect);

}  // namespace kavri
