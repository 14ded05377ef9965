// The storm-centred frame: the boundary shifted to the storm centre, turned
// so that an ellipse of orientation PHI has its major axis along x, and
// scaled to miles.
#pragma once

#include <cstdint>
#include <span>

namespace kavri {

// BNDXFM: BouNDary transForMed (XFM).
// XOUT(i), YOUT(i) for the first N points of X, Y, about the centre (XC, YC)
// in map units, SCL miles per map unit. PHI is in degrees clockwise from
// north; PHI = 90 only shifts and scales.
void BNDXFM(int16_t N, std::span<const float> X, std::span<const float> Y, std::span<float> XOUT,
            std::span<float> YOUT, float PHI, float XC, float YC, float SCL);

}  // namespace kavri
