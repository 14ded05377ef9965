/*
 * Turns a computed basin into a grid of storm totals. The basin becomes a storm, the storm gives a
 * depth field and the cells' hyetographs, and a frame laid over the outline in metres is sampled
 * against the field, which stays in miles.
 */
#include "grid/plane_total.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "grid/basin_storm.h"
#include "grid/cell_sampling.h"
#include "grid/grid_storm.h"
#include "grid/plane_metres.h"
#include "grid/results_storm.h"

namespace kavri::grid {
namespace {

// Values of a grid at the most, as the grid command allows.
constexpr double kMostValues = 268435456.0;

}  // namespace

PlaneTotal planeTotal(const results::Basin& b, std::optional<double> cell) {
    const BasinStorm storm = resultsStorm(b);
    const StormField field = stormField(storm);
    CellHyetograph cells(stormTiming(storm), patternDepths(storm));
    const std::vector<GridPoint> outline = planeMetres(storm.outline);
    // Must come before the extremes are taken: on an empty outline the iterators below would point
    // at nothing.
    if (outline.empty()) throw std::invalid_argument("the basin has no boundary");
    const auto byX = [](const GridPoint& p, const GridPoint& q) { return p.x < q.x; };
    const auto byY = [](const GridPoint& p, const GridPoint& q) { return p.y < q.y; };
    const auto [west, east] = std::minmax_element(outline.begin(), outline.end(), byX);
    const auto [south, north] = std::minmax_element(outline.begin(), outline.end(), byY);
    const double size = cell.value_or(defaultCellSize(west->x, south->y, east->x, north->y));
    const GridFrame frame = frameOver(west->x, south->y, east->x, north->y, 0.0, size);
    // Multiplied as doubles, so a tiny cell size cannot overflow the product before it is
    // compared.
    if (double(frame.cells()) * double(cells.steps()) > kMostValues) {
        throw std::invalid_argument("the grid would hold " + std::to_string(frame.cells()) +
                                    " cells, too many; choose larger cells");
    }
    // The frame is in metres but field and outline are in miles, hence the conversion handed in
    // here.
    const CellWeights weights = sampleCells(frame, field, storm.outline, metresToPlane());
    GridStorm gridded = gridStorm(frame, weights, cells, 1.0);
    return {frame, std::move(gridded.total)};
}

}  // namespace kavri::grid
