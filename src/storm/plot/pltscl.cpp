#include <algorithm>

#include "storm/geometry/point_count.h"
#include "storm/plot/plot.h"

namespace kavri {

void PLTSCL(PlotState& plot, std::span<const float> X, std::span<const float> Y, int16_t N) {
    const int n = pointCount(N, X.size(), Y.size());
    if (n == 0) return;
    const auto [xmin, xmax] = std::minmax_element(X.begin(), X.begin() + n);
    const auto [ymin, ymax] = std::minmax_element(Y.begin(), Y.begin() + n);
    plot.PLTXMN = *xmin;
    plot.PLTYMN = *ymin;
    // Map units per inch that let the extent fit across and down.
    const float ux = (*xmax - plot.PLTXMN) * static_cast<float>(plot.PLTCPI) /
                     static_cast<float>(plot.PLTCOL - 1);
    const float uy = (*ymax - plot.PLTYMN) * static_cast<float>(plot.PLTLPI) /
                     static_cast<float>(plot.PLTROW - 1);
    float u = std::max(ux, uy);
    // A single point has no extent: any scale puts it on the corner.
    if (!(u > 0.0f)) u = 1.0f;
    plot.PLTXSC = static_cast<float>(plot.PLTCPI) / u;
    plot.PLTYSC = static_cast<float>(plot.PLTLPI) / u;
}

}  // namespace kavri
