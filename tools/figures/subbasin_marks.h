// The subbasins on the basin map: each outline as a thin dashed line, and a
// label of its name and total depth at its middle where that is clear of
// the labels placed before it.
#pragma once

#include <string>
#include <vector>

#include "figures/scene.h"

namespace kavri::figures {

struct Frame;

// The outline of a subbasin in miles east and north.
std::vector<Point> subbasinMiles(const Subbasin& s, double milesPerMapUnit);
// The depth a subbasin's label and table give: its hyetograph's total, or
// the sum of its 6-hour averages when it has no hyetograph; NaN for none.
double subbasinTotal(const Subbasin& s);

void drawSubbasinOutlines(Scene& scene, const Frame& frame, const Basin& basin);
// Returns the names of those with no room for a label.
std::vector<std::string> placeSubbasinLabels(Scene& scene, const Frame& frame, const Basin& basin,
                                             std::vector<Rect>& taken);

}  // namespace kavri::figures
