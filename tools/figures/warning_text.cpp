/*
 * Builds a warning's line from the parts it has, adding a separator only between parts that are
 * present.
 */
#include "figures/warning_text.h"

#include "figures/safe_text.h"

namespace kavri::figures {

std::string warningText(const Warning& w) {
    // Code ST with field 3 gives "ST field 3", ST alone "ST card", and a field alone "field 3".
    std::string card = w.code;
    if (w.field) {
        card += (card.empty() ? "" : " ") + std::string("field ") + std::to_string(*w.field);
    } else if (!card.empty()) {
        card += " card";
    }
    std::string place = w.line ? "line " + std::to_string(*w.line) : "";
    if (!card.empty()) {
        place += (place.empty() ? "" : ", ") + card;
    }
    if (!w.typed.empty()) {
        place += (place.empty() ? "" : " ") + std::string("(typed '") + w.typed + "')";
    }
    // Cleaned once as a whole, since the typed text may hold broken UTF-8. With no place, the
    // message stands alone without a colon.
    return validUtf8(place.empty() ? w.message : place + ": " + w.message);
}

std::string warningCount(std::size_t n) {
    return std::to_string(n) + (n == 1 ? " warning" : " warnings");
}

}  // namespace kavri::figures
