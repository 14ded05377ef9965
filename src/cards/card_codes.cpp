/*
 * Turns a two-character code into its CardCode by a linear search of kCardCodes, so the table and
 * the enumerators must stay in the same order.
 */
#include "cards/card_codes.h"

#include <algorithm>

namespace kavri {

namespace {

constexpr std::size_t kCodeWidth = 2;
static_assert(std::all_of(kCardCodes.begin(), kCardCodes.end(),
                          [](std::string_view c) { return c.size() == kCodeWidth; }));

}  // namespace

CardCode lookUpCardCode(std::string_view code) {
    // Every code has two characters: compared as two characters.
    if (code.size() != kCodeWidth) return CardCode::None;
    for (std::size_t i = 0; i < kCardCodes.size(); ++i) {
        if (kCardCodes[i][0] == code[0] && kCardCodes[i][1] == code[1]) {
            // Index 0 maps to 1 because 0 means None: "BX" at index 2 gives 3.
            return static_cast<CardCode>(i + 1);
        }
    }
    return CardCode::None;
}

}  // namespace kavri
