/*
 * Measures the turn between two directions seen from the origin.
 */
#include "storm/geometry/subang.h"

#include <cmath>

namespace kavri {

namespace {
constexpr float pi = 3.14159f;
}  // namespace

float directionOf(float X, float Y) {
    float a = std::atan2(Y, X);
    if (a < 0.0f) a += 2.0f * pi;
    return a;
}

float angleBetween(float from, float to) {
    float d = to - from;
    // A step across the positive x axis jumps by a full turn: from 6.2 to 0.1, d = -6.1 becomes
    // about 0.18.
    if (d > pi) {
        d -= 2.0f * pi;
    } else if (d < -pi) {
        d += 2.0f * pi;
    }
    return d;
}

float SUBANG(float X1, float Y1, float X2, float Y2) {
    return angleBetween(directionOf(X1, Y1), directionOf(X2, Y2));
}

}  // namespace kavri
