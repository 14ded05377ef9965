#include "storm/geometry/bndori.h"

#include <cmath>

#include "storm/geometry/bndmom.h"
#include "storm/geometry/bndxfm.h"

namespace kavri {

float normalOrientation(float phi) {
    if (phi < 135.0f) return phi + 180.0f;
    if (phi > 315.0f) return phi - 180.0f;
    return phi;
}

float BNDORI(const BASIN& basin) {
    constexpr float pi = 3.14159f;
    Array1<float, BASIN::MAXBND> x;
    Array1<float, BASIN::MAXBND> y;
    BNDXFM({.N = basin.NBND,
            .X = basin.BX.values(),
            .Y = basin.BY.values(),
            .PHI = 90.0f,
            .XC = basin.XSC,
            .YC = basin.YSC,
            .SCL = basin.SCALE},
           x.values(), y.values());
    float ixx = 0.0f;
    float iyy = 0.0f;
    float ixy = 0.0f;
    BNDMOM(x.values(), y.values(), basin.NBND, ixx, iyy, ixy);
    float theta = 0.0f;
    if (ixx != iyy) {
        theta = 0.5f * std::atan(-2.0f * ixy / (ixx - iyy));
    } else if (ixy != 0.0f) {
        // Equal moments about both axes with a product moment: the axes lie
        // on the diagonals, as the limit of the formula above on either side.
        theta = std::copysign(pi / 4.0f, ixy);
    } else {
        theta = pi / 2.0f;
    }
    float phi = 90.0f - theta * 180.0f / pi;
    if (ixx > iyy) phi += 90.0f;
    return normalOrientation(phi);
}

}  // namespace kavri
