// The command lines of kavri-basin's two commands.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "basin/source_polygon.h"

namespace kavri::basin {

inline constexpr std::size_t kMaxBoundaryPoints = 100;

struct CardsOptions {
    SourceQuery source;
    std::string name;  // "" for the feature's NAME or the layer's name
    std::size_t points = kMaxBoundaryPoints;
    std::string output;  // "" for standard output
    // The storm centre chosen on a map, in longitude and latitude (degrees
    // of the layer's geographic base) or, with `centreInLayerCrs`, in the
    // layer's coordinates; none for the basin's centroid.
    std::optional<PlanePoint> centre;
    bool centreInLayerCrs = false;
    // A polygon layer of subbasins, each feature one; the watershed is the
    // source polygon or, without one, their union.
    std::optional<SourceQuery> subbasins;
};

inline constexpr std::size_t kMaxSubbasins = 50;

struct IsohyetsOptions {
    std::string results;
    std::string output;
    std::optional<std::string> basin;
    bool overwrite = false;  // an existing output is replaced
    bool update = false;     // an existing GeoPackage keeps its other layers and tables
};

// Each throws UsageError for a command line it cannot use.
CardsOptions parseCardsOptions(const std::vector<std::string>& args);
IsohyetsOptions parseIsohyetsOptions(const std::vector<std::string>& args);

extern const char* const kUsage;
// Each command's usage with its options, for `kavri-basin COMMAND --help`.
extern const char* const kCardsHelp;
extern const char* const kIsohyetsHelp;
extern const char* const kGridHelp;

}  // namespace kavri::basin
