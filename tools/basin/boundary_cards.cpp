/*
 * Writes a boundary as text cards and returns, beside the text, the points as the card fields hold
 * them. boundaryCards and subbasinCards add their heading cards, then pointCards lays out the x
 * values and after them the y values through coordinateCards. A coordinate that does not fit its
 * field throws, so no partial text is returned.
 */
#include "basin/boundary_cards.h"

#include <cstddef>
#include <optional>

#include "basin/card_fields.h"
#include "basin/errors.h"

namespace kavri::basin {
namespace {

// The points on cards of two codes, and as the cards hold them.
std::string pointCards(const char* xCode, const char* yCode, const PlaneRing& points,
                       PlaneRing& asRead) {
    std::vector<double> xs, ys, readX, readY;
    for (const PlanePoint& p : points) {
        xs.push_back(p.x);
        ys.push_back(p.y);
    }
    std::string text = coordinateCards(xCode, xs, readX);
    text += coordinateCards(yCode, ys, readY);
    for (std::size_t i = 0; i < readX.size(); ++i) {
        asRead.push_back({readX[i], readY[i]});
    }
    return text;
}

}  // namespace

std::string coordinateCards(const char* code, const std::vector<double>& values,
                            std::vector<double>& asRead) {
    std::string out;
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Field 0 opens a card with its code and has its own width. With ten fields, 23 values
        // make cards of 10, 10 and 3, and an empty list makes no text.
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
        // Read back from the written text, so asRead carries the rounding of the field. Values are
        // appended, so the caller passes an empty vector.
        asRead.push_back(std::stod(*text));
        if (field == kFieldsPerCard - 1 || i + 1 == values.size()) {
            out += '\n';
        }
    }
    return out;
}

BoundaryCards boundaryCards(const std::string& name, const std::vector<std::string>& comments,
                            const PlaneRing& points) {
    BoundaryCards cards;
    cards.text = "*FIX\nBN" + name.substr(0, kNameColumns) + "\n";
    // Each comment must be a whole card with its own code, since only the line end is added.
    for (const std::string& c : comments) {
        cards.text += c + "\n";
    }
    cards.text += "BS" + *fixField(1.0, kFirstFieldWidth, 1) + "\n";
    cards.text += pointCards("BX", "BY", points, cards.asRead);
    return cards;
}

BoundaryCards subbasinCards(const std::string& name, const PlaneRing& points) {
    BoundaryCards cards;
    cards.text = "SB" + name.substr(0, kNameColumns) + "\n";
    cards.text += pointCards("SX", "SY", points, cards.asRead);
    return cards;
}

}  // namespace kavri::basin
