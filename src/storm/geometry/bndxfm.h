// The storm-centred frame: the boundary shifted to the storm centre, turned
// so that an ellipse of orientation PHI has its major axis along x, and
// scaled to miles.
#pragma once

#include <cstdint>
#include <span>

namespace kavri {

// The first N points of X, Y, the storm's orientation PHI, the centre
// (XC, YC) and the scale SCL.
struct BndxfmRequest {
    int16_t N = 0;
    std::span<const float> X{};
    std::span<const float> Y{};
    float PHI = 90.0f;
    float XC = 0.0f;
    float YC = 0.0f;
    float SCL = 1.0f;
};

// BNDXFM: BouNDary transForMed (XFM).
// XOUT(i), YOUT(i) for the first N points of X, Y, about the centre (XC, YC)
// in map units, SCL miles per map unit. PHI is in degrees clockwise from
// north; PHI = 90 only shifts and scales.
void BNDXFM(const BndxfmRequest& request, std::span<float> XOUT, std::span<float> YOUT);

}  // namespace kavri
