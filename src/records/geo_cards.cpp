/*
 * Scans the comment cards once, in order, and gathers the georeference they hold. A FORMAT card
 * has to open it before the other keys are taken. A fault does not stop the scan, so found and
 * fault can both be set; with no GEO cards neither is.
 */
#include "records/geo_cards.h"

#include "common/text.h"

namespace kavri {

GeoCards readGeoCards(const std::vector<std::string_view>& cards) {
    GeoCards geo;
    int formats = 0;
    // Keeps the first fault; later ones, often its consequences, are dropped.
    const auto fail = [&](std::string why) {
        if (geo.fault.empty()) geo.fault = std::move(why);
    };
    for (const std::string_view text : cards) {
        const std::string_view card = trimRight(text);
        if (card.substr(0, 2) != "**") continue;
        std::size_t at = card.find_first_not_of(' ', 2);
        if (at == std::string_view::npos || card.substr(at, 4) != "GEO ") continue;
        at = card.find_first_not_of(' ', at + 4);
        if (at == std::string_view::npos) continue;
        const std::size_t end = card.find(' ', at);
        const std::string_view key =
            card.substr(at, end == std::string_view::npos ? end : end - at);
        // Blanks after the first stay in the payload, while those at the card's end are trimmed,
        // so a blank needed where two cards join must start the second payload.
        const std::string_view payload =
            end == std::string_view::npos ? std::string_view() : card.substr(end + 1);
        if (key == "FORMAT") {
            // Cards of another version count too, so a right FORMAT after a wrong one does not set
            // found.
            if (++formats > 1) {
                fail("the comment cards hold two georeferences");
            } else if (payload != kGeoFormatVersion) {
                fail("the georeference is of the format '" + std::string(payload) + "', not '" +
                     std::string(kGeoFormatVersion) + "'");
            } else {
                geo.found = true;
            }
        } else if (!geo.found) {
            fail("a '** GEO " + std::string(key) + "' card comes before '** GEO FORMAT'");
        } else if (key == "SOURCE-CRS") {
            geo.sourceCrs += payload;
        } else if (key == "PLANE") {
            geo.plane += payload;
        } else if (key == "UNITS") {
            geo.units += payload;
        }
    }
    if (geo.found && (geo.sourceCrs.empty() || geo.plane.empty())) {
        fail("the georeference lacks its " +
             std::string(geo.sourceCrs.empty() ? "SOURCE-CRS" : "PLANE") + " cards");
    }
    return geo;
}

}  // namespace kavri
