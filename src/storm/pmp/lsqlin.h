// LSQLIN: ordinary least-squares line through N points.
#pragma once

#include <cstdint>
#include <span>

namespace kavri {

// LSQLIN: Least-SQuares LINe.
// A and B of the line Y = A + B·X that fits X(1..N), Y(1..N) best in the
// least-squares sense, from the sums of x, y, x² and xy, in single precision.
void LSQLIN(std::span<const float> X, std::span<const float> Y, int16_t N, float& A, float& B);

}  // namespace kavri
