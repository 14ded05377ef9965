/*
 * Answers every request to read a grid file with a GridError, without opening the path.
 */
#include "figures/total_grid.h"

namespace kavri::figures {

TotalGrid readTotalGrid(const std::string& path) {
    throw GridError(path + ": this kavri-figures was built without GDAL and reads no grid file");
}

}  // namespace kavri::figures
