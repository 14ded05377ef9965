// The subbasins of a watershed from a polygon layer: their outlines with
// the boundaries they share as shared arcs, their union as the watershed,
// and all of them in the basin's equal-area plane, reduced together to the
// points the cards take, each with its area kept.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "basin/equal_area_plane.h"
#include "basin/shared_arcs.h"
#include "basin/source_polygon.h"

namespace kavri::basin {

struct SubbasinLayer {
    std::vector<SourcePolygon> features;  // in the layer's coordinates
    SharedOutlines shared;                // arcs in the layer's coordinates
};

// Every feature of the layer. Throws BasinError as readSourcePolygons.
SubbasinLayer readSubbasins(const SourceQuery& query, std::ostream& warnings);

// The union of the subbasins as the watershed's source polygon.
SourcePolygon unionOutline(const SubbasinLayer& layer);

struct PlacedSubbasins {
    std::vector<PlaneRing> outlines;  // reduced, in the plane, counter-clockwise
    std::vector<double> areas;        // of the outlines before the reduction
    PlaneRing watershed;              // the reduced union, when asked for
};

// The arcs densified in the layer's coordinates (edges no longer than
// `step`), into the plane, and reduced so that each outline, and the union
// when `withUnion`, has at most `points` points.
PlacedSubbasins placeSubbasins(const SubbasinLayer& layer, const EqualAreaPlane& plane, double step,
                               std::size_t points, bool withUnion);

}  // namespace kavri::basin
