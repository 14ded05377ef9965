#include "storm/geometry/arcchd.h"

#include <cmath>

namespace kavri {

float ARCCHD(float T1, float T2, float A, float B, IsohyetDrawing* drawing) {
    constexpr int chords = 20;
    if (T2 < T1) T2 += 2.0f * 3.14159f;
    const float step = (T2 - T1) / static_cast<float>(chords);
    float t = T1;
    float x0 = A * std::cos(t);
    float y0 = B * std::sin(t);
    float sum = 0.0f;
    for (int k = 1; k <= chords; ++k) {
        t += step;
        const float x1 = A * std::cos(t);
        const float y1 = B * std::sin(t);
        sum += (x1 + x0) * (y1 - y0);
        if (drawing != nullptr) drawing->chord(x0, y0, x1, y1);
        x0 = x1;
        y0 = y1;
    }
    return sum;
}

}  // namespace kavri
