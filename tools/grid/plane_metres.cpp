/*
 * Scales points between miles and metres by one constant, in opposite directions, so a point taken
 * through both returns the same but for rounding.
 */
#include "grid/plane_metres.h"

namespace kavri::grid {

std::vector<GridPoint> planeMetres(const std::vector<GridPoint>& miles) {
    std::vector<GridPoint> out;
    for (const auto& p : miles) out.push_back({p.x * kMetresPerMile, p.y * kMetresPerMile});
    return out;
}

ToPlane metresToPlane() {
    return [](std::vector<GridPoint>& points) {
        for (auto& p : points) p = {p.x / kMetresPerMile, p.y / kMetresPerMile};
    };
}

}  // namespace kavri::grid
