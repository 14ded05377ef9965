/*
 * Works out how far storm depths are lowered as the orientation departs from the preferred one and
 * the storm area grows.
 */
#include "storm/search/orifac.h"

#include <algorithm>
#include <cmath>

#include "storm/geometry/bndori.h"

namespace kavri {

float ORIFAC(float& ORIENT, float PREFOR, float SA) {
    ORIENT = normalOrientation(ORIENT);
    float d = std::fabs(PREFOR - ORIENT);
    if (d > 90.0f) d = 180.0f - d;
    if (d <= 40.0f) return 1.0f;
    const float r = std::min((d - 40.0f) / 25.0f, 1.0f);
    float g = 1.0f;
    if (SA <= 300.0f) {
        g = 0.0f;
    } else if (SA < 3000.0f) {
        g = (SA - 300.0f) / 2700.0f;
    }
    // A departure of 52.5 degrees at 1650 square miles makes r and g both 0.5, and the factor
    // 0.9625.
    return 1.0f - 0.15f * r * g;
}

}  // namespace kavri
