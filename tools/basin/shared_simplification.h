// Outlines made of shared arcs reduced together, so that neighbours keep
// the same points along their common boundary: the point whose triangle
// with its two neighbours has the least area goes first (Visvalingam-
// Whyatt), from an arc that some outline using it still needs to lose
// points, the junctions staying. Then each outline's area is restored by
// moving the arcs' inner points along their normals, least in the sum of
// squares, which keeps both sides of a shared arc the same.
#pragma once

#include <cstddef>
#include <vector>

#include "basin/shared_arcs.h"

namespace kavri::basin {

// The arcs with points dropped until every outline `rings[r]` has at most
// `most[r]` points and none fewer than 3; an outline whose junctions alone
// are more is left with its junctions.
std::vector<Arc> reduceSharedArcs(const std::vector<Arc>& arcs,
                                  const std::vector<std::vector<ArcUse>>& rings,
                                  const std::vector<std::size_t>& most);

// The arcs' inner points moved so that outline r has the area `areas[r]`.
std::vector<Arc> withAreas(std::vector<Arc> arcs, const std::vector<std::vector<ArcUse>>& rings,
                           const std::vector<double>& areas);

}  // namespace kavri::basin
