// The graticule on the basin map: the meridians and parallels of a placed
// plane, clipped to the map, each labelled in degrees where it leaves the
// map (meridians at the top, parallels on the right), no two labels on
// each other.
#pragma once

#include "figures/earth_place.h"
#include "figures/plot_frame.h"

namespace kavri::figures {

// The map's colour of the graticule.
inline constexpr Colour kGraticule{0.45, 0.52, 0.62};

// scale: miles per map unit.
void drawGraticule(Scene& scene, const Frame& frame, const EarthPlace& place, double scale);

}  // namespace kavri::figures
