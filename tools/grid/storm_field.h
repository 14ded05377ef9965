// The storm's depth as a field over the plane. The isohyets are similar
// concentric ellipses; a point lies on the ellipse of the family whose area
// is its area coordinate S. Inside the innermost isohyet the depth is the
// innermost depth; between two neighbouring isohyets it varies linearly
// with the square root of S (the depth the volume rule of the basin average
// is exact for); outside the outermost isohyet it is zero. The depth at a
// point is a weighted sum of the isohyets' depths, so one set of weights
// serves every column of depths (6-hour increments, depth-duration table).
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace kavri::grid {

struct FieldIsohyet {
    double areaSquareMiles = 0.0;
    double semiMajorMiles = 0.0;
    double semiMinorMiles = 0.0;
};

class StormField {
  public:
    // `isohyets` innermost first, areas not decreasing (the order of the
    // volume rule); the centre in plane miles (x east, y north), the
    // orientation of the major axis in degrees clockwise from north.
    // The shape of the family is taken from the outermost isohyet.
    StormField(std::vector<FieldIsohyet> isohyets, double centreX, double centreY,
               double orientationDegrees);

    std::size_t rows() const { return areas_.size(); }

    // The area of the isohyet through (x, y), square miles.
    double areaCoordinate(double x, double y) const;

    // Adds share times the weight of each isohyet at (x, y) to `weights`
    // (one per row); at most two weights are not zero, and they add up to
    // 1 inside the outermost isohyet and to 0 outside it.
    void addWeights(double x, double y, double share, std::span<double> weights) const;

    // The depth at (x, y) for one column of depths (one per row).
    double depth(double x, double y, std::span<const double> depths) const;

  private:
    std::vector<double> areas_;
    std::vector<double> roots_;  // square roots of the areas
    double centreX_ = 0.0;
    double centreY_ = 0.0;
    double majorX_ = 0.0;  // unit vector of the major axis
    double majorY_ = 1.0;
    double semiMajor_ = 1.0;  // of the outermost isohyet
    double semiMinor_ = 1.0;
    double outerArea_ = 0.0;
};

// The volume rule of the basin average for one column of depths: the
// outermost depth times its area plus, for each pair of neighbouring
// isohyets, the depth step times the frustum mean of their areas. With the
// isohyets' whole areas it is the field's integral over the plane.
double volumeRule(std::span<const double> areas, std::span<const double> depths);

}  // namespace kavri::grid
