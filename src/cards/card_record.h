// Reading the card records of one deck back from the scratch file: the
// heading (listing line number into ICARD, the next card's code into NXTCOD,
// this card's code into CURCOD), the 80 record positions, and numeric fields.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "records/context.h"

namespace kavri {

inline constexpr int kCardPositions = 80;  // ten 8-column fields
inline constexpr int kCardFields = 10;

// Reads the next scratch record and returns its 80 positions (those of the
// last card read, valid until the next record is read). A scratch file that
// ends before the deck's ZZ record reads as the deck's end: NXTCOD := "ZZ",
// CURCOD := the code that was expected, blank positions.
const std::string& readCardRecord(ProgramContext& ctx);

// Numeric field k (1..10) of the positions, read as F8.0 with the scratch
// unit's blank handling (blanks after the first digit are zeros; an empty
// field is 0). A field that is not a REAL number is reported as ERROR 20,
// counted in NERR and read as 0. A field whose blanks read as zeros gets a
// warning on standard error.
float cardField(ProgramContext& ctx, std::string_view positions, int k, int16_t& NERR);

// Fields 1..values.size() (at most ten) of the positions into values.
void cardFields(ProgramContext& ctx, std::string_view positions, std::span<float> values,
                int16_t& NERR);

// Reads the next record and its first values.size() fields.
void readNumericCard(ProgramContext& ctx, std::span<float> values, int16_t& NERR);

}  // namespace kavri
