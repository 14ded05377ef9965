/*
 * Hands the comment texts to readGeoCards in their order and passes its CRS and plane on only when
 * it found GEO cards and no fault.
 */
#include "export/georeference.h"

#include <string_view>

#include "records/geo_cards.h"

namespace kavri {

std::optional<Georeference> georeferenceOf(const std::vector<LoggedComment>& comments) {
    std::vector<std::string_view> cards;
    cards.reserve(comments.size());
    for (const LoggedComment& comment : comments) cards.push_back(comment.text);
    const GeoCards geo = readGeoCards(cards);
    if (!geo.found || !geo.fault.empty()) return std::nullopt;
    return Georeference{geo.sourceCrs, geo.plane};
}

}  // namespace kavri
