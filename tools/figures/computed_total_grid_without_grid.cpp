/*
 * Takes the place of the computed grid in a build without the grid library, failing with GridError
 * for any basin.
 */
#include "figures/total_grid.h"

namespace kavri::figures {

TotalGrid computedTotalGrid(const Basin&, std::optional<double>) {
    throw GridError("no total grid: this kavri-figures was built without the grid library");
}

}  // namespace kavri::figures
