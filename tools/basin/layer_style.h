// The default style of the isohyets layer, stored with a GeoPackage in the
// layer_styles table that desktop GIS reads, so that the layer opens drawn
// as bands (a blue, the deepest isohyet darkest, drawn largest first so that
// each lies on the larger ones) with each isohyet's label, and the storm's
// own ring, when it has one, as a red outline. As QML and as SLD.
#pragma once

#include <gdal_priv.h>

#include <string>
#include <vector>

namespace kavri::basin {

std::string isohyetsQml();
std::string isohyetsSld();

// Adds the style's row to the dataset's layer_styles table (made when it is
// missing), after the rows of the layers `replaced`. Throws BasinError.
void storeIsohyetsStyle(GDALDataset& data, const std::string& path,
                        const std::vector<std::string>& replaced);

}  // namespace kavri::basin
