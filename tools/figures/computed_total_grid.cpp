/*
 * Computes a basin's storm total with the grid library and repacks it as the TotalGrid that the
 * figures draw. Missing inputs and arguments the library refuses both come out as GridError, so a
 * caller has one kind of failure to report.
 */
#include <stdexcept>
#include <string>

#include "figures/total_grid.h"
#include "grid/plane_total.h"

namespace kavri::figures {

TotalGrid computedTotalGrid(const Basin& b, std::optional<double> cell) {
    if (!b.boundary || !b.storm || !b.hyetograph) {
        throw GridError("no total grid: the basin has no boundary, storm or hyetograph");
    }
    grid::PlaneTotal t;
    try {
        // An empty cell is passed on as it is, leaving the size to planeTotal.
        t = grid::planeTotal(b, cell);
    } catch (const std::invalid_argument& e) {
        throw GridError("no total grid: " + std::string(e.what()));
    }
    TotalGrid g;
    g.columns = t.frame.columns;
    g.rows = t.frame.rows;
    g.west = t.frame.west;
    g.north = t.frame.north;
    // The computed cells are square, so one size serves both directions.
    g.cellWidth = t.frame.cell;
    g.cellHeight = t.frame.cell;
    g.values.assign(t.total.begin(), t.total.end());
    g.units = "in";
    g.basinName = b.name;
    return g;
}

}  // namespace kavri::figures
