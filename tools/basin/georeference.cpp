/*
 * Writes a georeference as "** GEO" comment cards and reads it back from a basin's comments.
 * georeferenceCards passes each text through addKey, which cuts it over as many cards of the same
 * key as it needs; reading is left to readGeoCards, whose faults become BasinErrors.
 */
#include "basin/georeference.h"

#include <cstddef>

#include "basin/card_fields.h"
#include "basin/errors.h"
#include "records/geo_cards.h"

namespace kavri::basin {
namespace {

const std::string kLead = "** GEO ";

bool continuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

void addKey(std::vector<std::string>& cards, const std::string& key, std::string text) {
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    // For the key PLANE this is 80 - 7 - 5 - 1 = 67 columns of text, counted in bytes.
    const std::size_t room = kCardColumns - kLead.size() - key.size() - 1;
    std::size_t at = 0;
    // A chunk may neither end in a blank nor split a character.
    auto fitted = [&](std::size_t n) {
        // Steps the cut back while the chunk would end in a blank or the next byte would continue
        // a UTF-8 character.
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
            // The search takes in the character just after a full chunk, so a blank there still
            // allows a full card. The blank itself opens the next chunk and no character is
            // dropped.
            const std::size_t blank = text.rfind(' ', at + most);
            if (blank != std::string::npos && blank > at) {
                n = fitted(blank - at);
            }
        }
        if (n == 0) {
            n = fitted(most);
        }
        // Without this an uncuttable text would loop forever, as at would not move.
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
    addKey(cards, "FORMAT", std::string(kGeoFormatVersion));
    addKey(cards, "SOURCE-CRS", geo.sourceCrs);
    addKey(cards, "PLANE", geo.plane);
    if (!geo.units.empty()) {
        addKey(cards, "UNITS", geo.units);
    }
    return cards;
}

std::optional<Georeference> parseGeoreference(const std::vector<std::string>& comments) {
    const GeoCards geo = readGeoCards({comments.begin(), comments.end()});
    // A fault is raised before found is looked at, so broken GEO cards are not taken for a deck
    // without any.
    if (!geo.fault.empty()) throw BasinError(geo.fault);
    if (!geo.found) return std::nullopt;
    return Georeference{geo.sourceCrs, geo.plane, geo.units};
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
