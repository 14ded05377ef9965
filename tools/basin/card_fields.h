// Numbers as the fields of FIX-mode cards: right-justified, always with a
// decimal point (a number without one must be right-justified, and blanks
// would read as zeros), with as many decimals as fit.
#pragma once

#include <optional>
#include <string>

namespace kavri::basin {

// Field 1 of a card is columns 3-8; fields 2-10 have 8 columns.
inline constexpr int kFirstFieldWidth = 6;
inline constexpr int kFieldWidth = 8;
inline constexpr int kFieldsPerCard = 10;
inline constexpr int kCardColumns = 80;

// `value` in `width` columns with at most `maxDecimals` decimals, the most
// that fit, and no sign on a value that rounds to zero; nothing when even
// no decimals do not fit or it is not finite.
std::optional<std::string> fixField(double value, int width, int maxDecimals = 3);

}  // namespace kavri::basin
