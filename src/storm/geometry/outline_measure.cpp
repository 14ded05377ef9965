/*
 * Measures an outline and, when its signed area is negative, reverses the caller's points in place
 * and flips the sign, so that later users get them counter-clockwise.
 */
#include "storm/geometry/outline_measure.h"

#include <utility>

#include "storm/geometry/polygon_area.h"
#include "storm/geometry/real_value.h"

namespace kavri {

OutlineMeasure measureOutline(Array1<float, BASIN::MAXBND>& X, Array1<float, BASIN::MAXBND>& Y,
                              int n, float SCALE) {
    OutlineMeasure measure;
    const PolygonArea polygon = polygonArea(X.values(), Y.values(), n);
    if (!polygon.enclosesArea) return measure;
    double area = polygon.area;
    if (toReal(area) < 0.0f) {
        // Swaps inward from both ends; with n = 5 point 3 stays where it is.
        for (int i = 1; i <= n / 2; ++i) {
            std::swap(X(i), X(n + 1 - i));
            std::swap(Y(i), Y(n + 1 - i));
        }
        area = -area;
        measure.reversed = true;
    }
    measure.enclosesArea = true;
    measure.area = toReal(area * SCALE * SCALE);
    measure.xcen = polygon.xcen;
    measure.ycen = polygon.ycen;
    return measure;
}

}  // namespace kavri
