// Second moments of a closed polygon about the origin of its frame.
#pragma once

#include <cstdint>
#include <span>

namespace kavri {

// BNDMOM: BouNDary MOMents.
// For the counter-clockwise polygon of the first N points: IXX = integral of
// y^2 dA, IYY = integral of x^2 dA, IXY = integral of xy dA, in single
// precision. All three are 0 for fewer than three points.
void BNDMOM(std::span<const float> X, std::span<const float> Y, int16_t N, float& IXX, float& IYY,
            float& IXY);

}  // namespace kavri
