/*
 * Replaces an elliptic arc by 20 chords and returns twice the area they contribute to a boundary
 * integral of x dy, passing the same chords to the drawing if there is one.
 */
#include "storm/geometry/arcchd.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace kavri {

float ARCCHD(float T1, float T2, float A, float B, IsohyetDrawing* drawing) {
    constexpr std::size_t chords = 20;
    // One turn is added when the arc passes angle 0: from 6 to 1 runs to 7.28318. Equal angles
    // give an empty arc, not a full ellipse.
    if (T2 < T1) T2 += 2.0f * 3.14159f;
    const float step = (T2 - T1) / static_cast<float>(chords);
    // The points first, t advanced by one step each, then the chords.
    std::array<float, chords + 1> x;
    std::array<float, chords + 1> y;
    float t = T1;
    for (std::size_t k = 0; k <= chords; ++k) {
        if (k > 0) t += step;
        x[k] = A * std::cos(t);
        y[k] = B * std::sin(t);
    }
    float sum = 0.0f;
    for (std::size_t k = 1; k <= chords; ++k) sum += (x[k] + x[k - 1]) * (y[k] - y[k - 1]);
    if (drawing != nullptr) {
        for (std::size_t k = 1; k <= chords; ++k) drawing->chord(x[k - 1], y[k - 1], x[k], y[k]);
    }
    return sum;
}

}  // namespace kavri
