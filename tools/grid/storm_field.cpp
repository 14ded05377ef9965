/*
 * Represents a storm as concentric similar ellipses and spreads any point's share over the
 * isohyets around it. The constructor fixes the shape from the outermost isohyet and stores areas
 * with their square roots; a point is then reduced to an area coordinate, which picks the band and
 * the weights. The volume rule stands apart and works on plain columns.
 */
#include "grid/storm_field.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace kavri::grid {

StormField::StormField(std::vector<FieldIsohyet> isohyets, double centreX, double centreY,
                       double orientationDegrees)
    : centreX_(centreX), centreY_(centreY) {
    if (isohyets.empty()) throw std::invalid_argument("a storm field needs an isohyet");
    for (std::size_t i = 0; i < isohyets.size(); ++i) {
        // Negative areas count as zero, which also keeps the square root real.
        const double area = std::max(0.0, isohyets[i].areaSquareMiles);
        if (i > 0 && area < areas_.back()) {
            throw std::invalid_argument("isohyet areas of a storm field must not decrease");
        }
        areas_.push_back(area);
        roots_.push_back(std::sqrt(area));
    }
    const FieldIsohyet& outer = isohyets.back();
    // Written as a negated comparison so that a NaN axis is refused too; both axes are divisors
    // later.
    if (!(outer.semiMajorMiles > 0.0) || !(outer.semiMinorMiles > 0.0)) {
        throw std::invalid_argument("the outermost isohyet of a storm field needs its axes");
    }
    semiMajor_ = outer.semiMajorMiles;
    semiMinor_ = outer.semiMinorMiles;
    outerArea_ = areas_.back();
    const double phi = orientationDegrees * std::numbers::pi / 180.0;
    // 0 degrees gives (0, 1), north; 90 degrees gives (1, 0), east.
    majorX_ = std::sin(phi);
    majorY_ = std::cos(phi);
}

double StormField::areaCoordinate(double x, double y) const {
    const double dx = x - centreX_, dy = y - centreY_;
    const double along = dx * majorX_ + dy * majorY_;
    const double across = dx * majorY_ - dy * majorX_;
    const double p = along / semiMajor_, q = across / semiMinor_;
    // The end of the outer major axis has p = 1 and q = 0, so it gets exactly the outer area;
    // halfway there gives a quarter of it.
    return outerArea_ * (p * p + q * q);
}

void StormField::addWeights(double x, double y, double share, std::span<double> weights) const {
    if (weights.size() < areas_.size()) throw std::invalid_argument("one weight per isohyet");
    const double s = areaCoordinate(x, y);
    if (s > outerArea_) return;
    if (s <= areas_.front()) {
        weights[0] += share;
        return;
    }
    // The first isohyet whose area is at least s; its inner neighbour has
    // a smaller area, so the band between them has a width.
    const auto outer = std::lower_bound(areas_.begin(), areas_.end(), s);
    const std::size_t k = static_cast<std::size_t>(outer - areas_.begin());
    const double u = std::sqrt(s);
    // With areas 100 and 400 and s = 225, the roots are 10, 20 and 15, so t = 0.5 and both
    // isohyets get half the share.
    const double t = (u - roots_[k - 1]) / (roots_[k] - roots_[k - 1]);
    weights[k - 1] += share * (1.0 - t);
    weights[k] += share * t;
}

double StormField::depth(double x, double y, std::span<const double> depths) const {
    std::vector<double> weights(areas_.size(), 0.0);
    addWeights(x, y, 1.0, weights);
    double d = 0.0;
    for (std::size_t i = 0; i < weights.size() && i < depths.size(); ++i) {
        d += weights[i] * depths[i];
    }
    return d;
}

double volumeRule(std::span<const double> areas, std::span<const double> depths) {
    const std::size_t n = std::min(areas.size(), depths.size());
    if (n == 0) return 0.0;
    double v = depths[n - 1] * areas[n - 1];
    for (std::size_t r = 0; r + 1 < n; ++r) {
        const double ar = areas[r], as = areas[r + 1];
        // Areas 100 and 400 with depths 10 and 6 give 6 * 400 = 2400 plus 4 * (100 + 400 + 200) /
        // 3, about 3333.3 in all.
        v += (depths[r] - depths[r + 1]) * (ar + as + std::sqrt(ar * as)) / 3.0;
    }
    return v;
}

}  // namespace kavri::grid
