/*
 * Reduces each cell to one weight per isohyet and a basin share by averaging over perSide ×
 * perSide points. sampleCells lays out the points of one row of cells, has toPlane convert them in
 * place and reads them back by position, so toPlane must keep their number and order. Each point
 * adds the same share to the field's weights and, when insideOutline accepts it, to the basin
 * fraction.
 */
#include "grid/cell_sampling.h"

#include <stdexcept>

namespace kavri::grid {

bool insideOutline(const std::vector<GridPoint>& outline, const GridPoint& p) {
    bool inside = false;
    const std::size_t n = outline.size();
    // j trails i by one and starts at the last vertex, so the closing edge is tested without a
    // repeated first point. An empty outline skips the loop and gives false.
    for (std::size_t i = 0, j = n == 0 ? 0 : n - 1; i < n; j = i++) {
        const GridPoint& a = outline[i];
        const GridPoint& b = outline[j];
        // An edge counts only when its ends fall on different sides of p.y. A vertex shared by two
        // edges is thus not counted twice in passing, and a horizontal edge never reaches the
        // division by b.y - a.y.
        if ((a.y > p.y) != (b.y > p.y)) {
            const double x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (p.x < x) inside = !inside;
        }
    }
    return inside;
}

CellWeights sampleCells(const GridFrame& frame, const StormField& field,
                        const std::vector<GridPoint>& basin, const ToPlane& toPlane,
                        std::size_t perSide) {
    if (perSide == 0) throw std::invalid_argument("a cell needs a sample point");
    CellWeights result;
    result.isohyets = field.rows();
    result.weights.assign(frame.cells() * result.isohyets, 0.0);
    result.basinFraction.assign(frame.cells(), 0.0);
    // With 8 points per side each carries 1/64, so 16 points inside the basin make a fraction of
    // 0.25.
    const double share = 1.0 / double(perSide * perSide);
    const double step = frame.cell / double(perSide);
    std::vector<GridPoint> points;
    points.reserve(frame.columns * perSide * perSide);
    // One row of cells at a time: the points of its samples go to the plane
    // together.
    for (std::size_t row = 0; row < frame.rows; ++row) {
        points.clear();
        const double top = frame.north - double(row) * frame.cell;
        for (std::size_t column = 0; column < frame.columns; ++column) {
            const double left = frame.west + double(column) * frame.cell;
            for (std::size_t i = 0; i < perSide; ++i) {
                for (std::size_t j = 0; j < perSide; ++j) {
                    points.push_back(
                        {left + (double(j) + 0.5) * step, top - (double(i) + 0.5) * step});
                }
            }
        }
        toPlane(points);
        for (std::size_t column = 0; column < frame.columns; ++column) {
            const std::size_t cell = row * frame.columns + column;
            std::span<double> weights =
                std::span<double>(result.weights).subspan(cell * result.isohyets, result.isohyets);
            double inside = 0.0;
            for (std::size_t k = 0; k < perSide * perSide; ++k) {
                const GridPoint& p = points[column * perSide * perSide + k];
                field.addWeights(p.x, p.y, share, weights);
                if (insideOutline(basin, p)) inside += share;
            }
            result.basinFraction[cell] = inside;
        }
    }
    return result;
}

}  // namespace kavri::grid
