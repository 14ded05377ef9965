/*
 * Draws an ellipse as a chain of chords in the current PLTCHR, each starting where the last one
 * ended, from (A, 0) round to about the same point.
 */
#include <cmath>

#include "storm/plot/plot.h"

namespace kavri {

void PLTELL(PlotState& plot, float A, float B) {
    if (plot.PLTOFF) return;  // nothing would be drawn
    constexpr int chords = 50;
    const float step = 2.0f * 3.14159f / static_cast<float>(chords);
    float t = 0.0f;
    float x0 = A;
    float y0 = 0.0f;
    for (int k = 1; k <= chords; ++k) {
        t += step;
        const float x1 = A * std::cos(t);
        const float y1 = B * std::sin(t);
        PLTLIN(plot, x0, y0, x1, y1);
        x0 = x1;
        y0 = y1;
    }
}

}  // namespace kavri
