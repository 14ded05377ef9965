#include "basin/georeference.h"

#include <cstddef>

#include "basin/card_fields.h"
#include "basin/errors.h"

namespace kavri::basin {
namespace {

const std::string kLead = "** GEO ";
const std::string kVersionText = "KAVRI-BASIN 1";

bool continuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

void addKey(std::vector<std::string>& cards, const std::string& key, std::string text) {
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    const std::size_t room = kCardColumns - kLead.size() - key.size() - 1;
    std::size_t at = 0;
    // A chunk may neither end in a blank nor split a character.
    auto fitted = [&](std::size_t n) {
        while (n > 0 && (text[at + n - 1] == ' ' ||
                         (at + n < text.size() && continuationByte(text[at + n])))) {
            --n;
        }
        return n;
    };
    while (at < text.size()) {
        const std::size_t most = std::min(room, text.size() - at);
        std::size_t n = 0;
        // A long text is cut before a blank where it has one.
        if (at + most < text.size()) {
            const std::size_t blank = text.rfind(' ', at + most);
            if (blank != std::string::npos && blank > at) {
                n = fitted(blank - at);
            }
        }
        if (n == 0) {
            n = fitted(most);
        }
        if (n == 0) {
            throw BasinError("the " + key + " text cannot be cut into comment cards");
        }
        cards.push_back(kLead + key + " " + text.substr(at, n));
        at += n;
    }
}

}  // namespace

std::vector<std::string> georeferenceCards(const Georeference& geo) {
    std::vector<std::string> cards;
    addKey(cards, "FORMAT", kVersionText);
    addKey(cards, "SOURCE-CRS", geo.sourceCrs);
    addKey(cards, "PLANE", geo.plane);
    if (!geo.units.empty()) {
        addKey(cards, "UNITS", geo.units);
    }
    return cards;
}

std::optional<Georeference> parseGeoreference(const std::vector<std::string>& comments) {
    std::optional<Georeference> geo;
    int formats = 0;
    for (const std::string& card : comments) {
        if (card.rfind("**", 0) != 0) {
            continue;
        }
        std::size_t at = card.find_first_not_of(' ', 2);
        if (at == std::string::npos || card.compare(at, 4, "GEO ") != 0) {
            continue;
        }
        at = card.find_first_not_of(' ', at + 4);
        if (at == std::string::npos) {
            continue;
        }
        const std::size_t end = card.find(' ', at);
        const std::string key = card.substr(at, end == std::string::npos ? end : end - at);
        const std::string payload = end == std::string::npos ? "" : card.substr(end + 1);
        if (key == "FORMAT") {
            if (++formats > 1) {
                throw BasinError("the comment cards hold two georeferences");
            }
            if (payload != kVersionText) {
                throw BasinError("the georeference is of the format '" + payload + "', not '" +
                                 kVersionText + "'");
            }
            geo.emplace();
        } else if (!geo) {
            throw BasinError("a '** GEO " + key + "' card comes before '** GEO FORMAT'");
        } else if (key == "SOURCE-CRS") {
            geo->sourceCrs += payload;
        } else if (key == "PLANE") {
            geo->plane += payload;
        } else if (key == "UNITS") {
            geo->units += payload;
        }
    }
    if (geo && (geo->sourceCrs.empty() || geo->plane.empty())) {
        throw BasinError("the georeference lacks its " +
                         std::string(geo->sourceCrs.empty() ? "SOURCE-CRS" : "PLANE") + " cards");
    }
    return geo;
}

std::optional<Georeference> basinGeoreference(const std::vector<results::Comment>& comments,
                                              const std::string& where) {
    std::vector<std::string> texts;
    for (const results::Comment& c : comments) texts.push_back(c.text);
    try {
        return parseGeoreference(texts);
    } catch (const BasinError& e) {
        throw BasinError(where + ": " + e.what());
    }
}

}  // namespace kavri::basin
