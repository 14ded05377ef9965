// Independent measures of an ellipse against a polygon, by fine sampling
// rather than by clipping. The area inside both: the ellipse is cut into
// thin vertical strips, and in each the polygon's own crossings of the
// strip's middle line give the intervals inside the polygon, which are cut
// to the ellipse's height there. The arcs inside the polygon: points along
// the ellipse tested one by one.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

namespace kavri::testing {

inline double overlapArea(double a, double b, const std::vector<double>& x,
                          const std::vector<double>& y, int strips = 20000) {
    const std::size_t n = x.size();
    const double width = 2.0 * a / strips;
    double area = 0.0;
    std::vector<double> cuts;
    for (int s = 0; s < strips; ++s) {
        const double xm = -a + (s + 0.5) * width;
        const double half = b * std::sqrt(std::max(0.0, 1.0 - xm * xm / (a * a)));
        cuts.clear();
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t j = (i + 1) % n;
            // Edges that span xm, each end counted on one side only.
            if ((x[i] <= xm && xm < x[j]) || (x[j] <= xm && xm < x[i])) {
                cuts.push_back(y[i] + (xm - x[i]) * (y[j] - y[i]) / (x[j] - x[i]));
            }
        }
        std::sort(cuts.begin(), cuts.end());
        for (std::size_t k = 0; k + 1 < cuts.size(); k += 2) {
            const double low = std::max(cuts[k], -half);
            const double high = std::min(cuts[k + 1], half);
            if (high > low) area += (high - low) * width;
        }
    }
    return area;
}

// Whether the point lies inside the polygon: the count of edges crossed by
// a ray from it towards +x is odd.
inline bool insidePolygon(double px, double py, const std::vector<double>& x,
                          const std::vector<double>& y) {
    bool inside = false;
    for (std::size_t i = 0, j = x.size() - 1; i < x.size(); j = i++) {
        if ((y[i] > py) != (y[j] > py) && px < x[i] + (py - y[i]) * (x[j] - x[i]) / (y[j] - y[i])) {
            inside = !inside;
        }
    }
    return inside;
}

// The part of the ellipse's parameter angle, in radians, whose points
// (a cos t, b sin t) lie inside the polygon: the spans of the arcs that
// close the area inside, sampled finely and rounded up.
inline double insideArcSpan(double a, double b, const std::vector<double>& x,
                            const std::vector<double>& y, int samples = 20000) {
    int count = 0;
    for (int k = 0; k < samples; ++k) {
        const double t = 2.0 * 3.141592653589793 * (k + 0.5) / samples;
        count += insidePolygon(a * std::cos(t), b * std::sin(t), x, y);
    }
    return 2.0 * 3.141592653589793 * count / samples + 0.01;
}

// The most that chords can cut off arcs of 20 chords each whose spans add
// up to `span`: a chord over a parameter step d cuts off A*B*(d - sin d)/2,
// and since that grows faster than d, a single arc loses the most.
inline double chordAllowance(double a, double b, double span = 2.0 * 3.14159) {
    const double step = std::min(span, 2.0 * 3.14159) / 20.0;
    return a * b * 20.0 * (step - std::sin(step)) / 2.0;
}

}  // namespace kavri::testing
