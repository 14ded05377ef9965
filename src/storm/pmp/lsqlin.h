// LSQLIN: ordinary least-squares line through N points.
#pragma once

#include <cstdint>
#include <span>

namespace kavri {

// The sums a least-squares line is made from.
struct LineSums {
    float n = 0.0f;  // the number of points
    float sx = 0.0f;
    float sy = 0.0f;
    float sxx = 0.0f;  // of x²
    float sxy = 0.0f;
};

// A and B of the line from its sums, in single precision:
// B = (Sxy − Sx·Sy/N) / (Sxx − Sx²/N), A = (Sy − B·Sx)/N.
inline void lineFromSums(const LineSums& sums, float& A, float& B) {
    B = (sums.sxy - sums.sx * sums.sy / sums.n) / (sums.sxx - sums.sx * sums.sx / sums.n);
    A = (sums.sy - B * sums.sx) / sums.n;
}

// LSQLIN: Least-SQuares LINe.
// A and B of the line Y = A + B·X that fits X(1..N), Y(1..N) best in the
// least-squares sense, from the sums of x, y, x² and xy, in single precision.
void LSQLIN(std::span<const float> X, std::span<const float> Y, int16_t N, float& A, float& B);

}  // namespace kavri
