/*
 * Turns a code into its enum value by linear search: index 0, BN, gives 1.
 */
#include "cards/card_codes.h"

namespace kavri {

CardCode lookUpCardCode(std::string_view code) {
    for (std::size_t i = 0; i < kCardCodes.size(); ++i) {
        if (kCardCodes[i] == code) return static_cast<CardCode>(i + 1);
    }
    return CardCode::None;
}

}  // namespace kavri
