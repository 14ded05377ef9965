#include "storm/geometry/ellang.h"

#include <algorithm>
#include <cmath>

namespace kavri {

float ELLANG(float X, float Y, float A, float B) {
    static_cast<void>(A);  // the angle follows from y alone, with the side from x
    constexpr float pi = 3.14159f;
    float t = std::asin(std::clamp(Y / B, -1.0f, 1.0f));
    if (X < 0.0f) t = pi - t;
    if (t < 0.0f) t += 2.0f * pi;
    return t;
}

}  // namespace kavri
