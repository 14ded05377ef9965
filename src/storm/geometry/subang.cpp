#include "storm/geometry/subang.h"

#include <cmath>

namespace kavri {

float SUBANG(float X1, float Y1, float X2, float Y2) {
    constexpr float pi = 3.14159f;
    float a1 = std::atan2(Y1, X1);
    if (a1 < 0.0f) a1 += 2.0f * pi;
    float a2 = std::atan2(Y2, X2);
    if (a2 < 0.0f) a2 += 2.0f * pi;
    float d = a2 - a1;
    if (d > pi) {
        d -= 2.0f * pi;
    } else if (d < -pi) {
        d += 2.0f * pi;
    }
    return d;
}

}  // namespace kavri
