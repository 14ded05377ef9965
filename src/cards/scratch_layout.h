// The records of the card-image scratch file, as (I5,2A2,A80) writes them:
// the listing line number, the code of the next record's card, this card's
// code and the 80 record positions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kavri {

inline constexpr std::size_t kScratchLineWidth = 5;
inline constexpr std::size_t kScratchCodeWidth = 2;
inline constexpr std::size_t kScratchHeading = kScratchLineWidth + 2 * kScratchCodeWidth;
inline constexpr std::size_t kScratchPositions = 80;

// One scratch record into record (replacing what it held).
void makeScratchRecord(std::string& record, int32_t line, std::string_view next,
                       std::string_view code, std::string_view positions);

}  // namespace kavri
