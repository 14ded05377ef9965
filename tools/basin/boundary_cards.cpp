/*
 * Builds the card text of a boundary and, alongside it, the points that a reader of those cards
 * would get. The x and y lists are written separately through one helper, which parses each field
 * back after formatting it. The caller can thus measure what rounding did to the outline.
 */
#include "basin/boundary_cards.h"

#include <cstddef>
#include <optional>

#include "basin/card_fields.h"
#include "basin/errors.h"

namespace kavri::basin {
namespace {

// The cards of one coordinate list; `asRead` gets the values as written.
std::string coordinateCards(const char* code, const std::vector<double>& values,
                            std::vector<double>& asRead) {
    std::string out;
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Value 10 is field 0 again and opens a new card with the code; the first field is
        // narrower.
        const std::size_t field = i % kFieldsPerCard;
        if (field == 0) {
            out += code;
        }
        const std::optional<std::string> text =
            fixField(values[i], field == 0 ? kFirstFieldWidth : kFieldWidth);
        if (!text) {
            throw BasinError("the coordinate " + std::to_string(values[i]) + " on the " + code +
                             " cards does not fit its card field");
        }
        out += *text;
        asRead.push_back(std::stod(*text));
        // Ends a card after its tenth value or the last one, so 20 values give two cards and no
        // empty third.
        if (field == kFieldsPerCard - 1 || i + 1 == values.size()) {
            out += '\n';
        }
    }
    return out;
}

}  // namespace

BoundaryCards boundaryCards(const std::string& name, const std::vector<std::string>& comments,
                            const PlaneRing& points) {
    BoundaryCards cards;
    cards.text = "*FIX\nBN" + name.substr(0, kNameColumns) + "\n";
    for (const std::string& c : comments) {
        cards.text += c + "\n";
    }
    // 1.0 with one decimal fits six columns, so the result can be dereferenced unchecked.
    cards.text += "BS" + *fixField(1.0, kFirstFieldWidth, 1) + "\n";
    std::vector<double> xs, ys, readX, readY;
    for (const PlanePoint& p : points) {
        xs.push_back(p.x);
        ys.push_back(p.y);
    }
    cards.text += coordinateCards("BX", xs, readX);
    cards.text += coordinateCards("BY", ys, readY);
    for (std::size_t i = 0; i < readX.size(); ++i) {
        cards.asRead.push_back({readX[i], readY[i]});
    }
    return cards;
}

}  // namespace kavri::basin
