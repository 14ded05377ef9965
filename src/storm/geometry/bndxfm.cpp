/*
 * Shifts points to the storm centre, turns them by the angle of the major axis and scales them,
 * handling no more points than the counts for the input and output spans allow.
 */
#include "storm/geometry/bndxfm.h"

#include <algorithm>
#include <cmath>

#include "storm/geometry/ellipse_axes.h"
#include "storm/geometry/point_count.h"

namespace kavri {

void BNDXFM(const BndxfmRequest& request, std::span<float> XOUT, std::span<float> YOUT) {
    const int16_t N = request.N;
    const std::span<const float> X = request.X;
    const std::span<const float> Y = request.Y;
    const float PHI = request.PHI;
    const float XC = request.XC;
    const float YC = request.YC;
    const float SCL = request.SCL;
    const int n =
        std::min(pointCount(N, X.size(), Y.size()), pointCount(N, XOUT.size(), YOUT.size()));
    const float theta = majorAxisAngle(PHI);
    const float co = std::cos(theta);
    const float si = std::sin(theta);
    for (int i = 0; i < n; ++i) {
        // Both offsets are read before either output is written, so a point may be transformed in
        // place.
        const float dx = X[i] - XC;
        const float dy = Y[i] - YC;
        XOUT[i] = (co * dx + si * dy) * SCL;
        YOUT[i] = (co * dy - si * dx) * SCL;
    }
}

}  // namespace kavri
