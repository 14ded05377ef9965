// Which isohyet is the storm area: the lettered isohyet of the storm's
// area, or the storm's own row ("+") when that area is none of the
// standard ones, so that a layer or a map shows each ring once.
#pragma once

#include <string>
#include <vector>

#include "results/document.h"

namespace kavri::results {

// The label of the storm-area isohyet ("+" for the storm's own row).
std::string stormAreaLabel(const Storm& storm);

// The isohyets to draw or write: the lettered ones, and the storm's own row
// only when its area is not one of theirs.
std::vector<Isohyet> isohyetRings(const Storm& storm);

}  // namespace kavri::results
