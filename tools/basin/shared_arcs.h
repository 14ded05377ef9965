// Outlines that share boundaries, as arcs between junction points: each
// boundary between two neighbours is one arc, which both outlines use, one
// forwards and one backwards, so that whatever is done to the arc is done
// to both.
#pragma once

#include <cstddef>
#include <vector>

#include "basin/plane_ring.h"

namespace kavri::basin {

struct ArcUse {
    std::size_t arc = 0;
    bool forward = true;
};

// An arc runs from one junction to the next (a closed arc, the whole
// outline of a ring that meets no other, repeats its first point at the end).
using Arc = std::vector<PlanePoint>;

struct SharedOutlines {
    std::vector<Arc> arcs;
    std::vector<std::vector<ArcUse>> rings;  // each input ring, counter-clockwise
    std::vector<ArcUse> outline;             // the outline of the rings' union
    std::size_t gaps = 0;                    // further outlines of it: holes between the rings
};

// `rings` are turned counter-clockwise. Points within `tolerance` of each
// other are made one, and a point on another ring's edge (within
// `tolerance`) is added to that edge. The union's outline is the largest
// ring of the arcs that only one ring uses.
SharedOutlines sharedOutlines(const std::vector<PlaneRing>& rings, double tolerance);

// The closed ring of arcs used in order (no repeated closing point).
PlaneRing ringOf(const std::vector<Arc>& arcs, const std::vector<ArcUse>& uses);

}  // namespace kavri::basin
