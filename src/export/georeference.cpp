#include "export/georeference.h"

#include <string_view>

#include "common/text.h"

namespace kavri {

namespace {

constexpr std::string_view kVersionText = "KAVRI-BASIN 1";

}  // namespace

std::optional<Georeference> georeferenceOf(const std::vector<LoggedComment>& comments) {
    std::optional<Georeference> geo;
    int formats = 0;
    bool outOfPlace = false;
    for (const LoggedComment& comment : comments) {
        const std::string_view card = trimRight(comment.text);
        if (card.substr(0, 2) != "**") continue;
        std::size_t at = card.find_first_not_of(' ', 2);
        if (at == std::string_view::npos || card.substr(at, 4) != "GEO ") continue;
        at = card.find_first_not_of(' ', at + 4);
        if (at == std::string_view::npos) continue;
        const std::size_t end = card.find(' ', at);
        const std::string_view key =
            card.substr(at, end == std::string_view::npos ? end : end - at);
        const std::string_view payload =
            end == std::string_view::npos ? std::string_view() : card.substr(end + 1);
        if (key == "FORMAT") {
            ++formats;
            if (payload == kVersionText) geo.emplace();
        } else if (!geo) {
            outOfPlace = true;
        } else if (key == "SOURCE-CRS") {
            geo->sourceCrs += payload;
        } else if (key == "PLANE") {
            geo->plane += payload;
        }
    }
    if (formats != 1 || outOfPlace || !geo || geo->sourceCrs.empty() || geo->plane.empty()) {
        return std::nullopt;
    }
    return geo;
}

}  // namespace kavri
