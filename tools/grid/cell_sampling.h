// Each cell's mean of the storm field, taken over a square lattice of
// sample points inside the cell, as one weight per isohyet (the field is a
// weighted sum of the isohyets' depths), and the share of the cell inside
// the basin from the same points.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <vector>

#include "grid/grid_frame.h"
#include "grid/storm_field.h"

namespace kavri::grid {

inline constexpr std::size_t kSamplesPerSide = 8;

// Turns points of the grid's coordinates into the field's plane (miles), in
// place.
using ToPlane = std::function<void(std::vector<GridPoint>&)>;

struct CellWeights {
    std::size_t isohyets = 0;
    std::vector<double> weights;        // cell-major: cells() × isohyets
    std::vector<double> basinFraction;  // per cell, 0..1

    std::span<const double> of(std::size_t cell) const {
        return std::span<const double>(weights).subspan(cell * isohyets, isohyets);
    }
};

// `basin` is the basin's outline in the plane (miles), closed implicitly.
CellWeights sampleCells(const GridFrame& frame, const StormField& field,
                        const std::vector<GridPoint>& basin, const ToPlane& toPlane,
                        std::size_t perSide = kSamplesPerSide);

// Whether p lies inside the outline (even-odd rule).
bool insideOutline(const std::vector<GridPoint>& outline, const GridPoint& p);

}  // namespace kavri::grid
