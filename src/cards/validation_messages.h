// The numbered messages of the card routines and the invalid-card message.
// Each is written to the report unit IOUT and adds 1 to NERR; none advances
// LINES. The card code and card number they show are CURCOD and ICARD of the
// record last read.
#pragma once

#include <cstdint>
#include <string_view>

#include "records/context.h"
#include "records/subbasins.h"

namespace kavri {

// A card whose code is not in the code table: the card's code and its 80
// record positions.
void invalidCardError(ProgramContext& ctx, std::string_view positions, int16_t& NERR);

// ERROR 4 (BX) or 5 (BY): a second group of the code in one basin pass.
void repeatedGroupError(ProgramContext& ctx, int number, int16_t& NERR);

// ERROR 6: the basin area of a BA card is not greater than zero.
void basinAreaNotPositiveError(ProgramContext& ctx, float area, int16_t& NERR);

// ERROR 7: a depth of an HP card does not increase with duration.
void depthNotIncreasingError(ProgramContext& ctx, float area, int16_t& NERR);

// ERROR 8: the area of an HP card is not a standard area.
void invalidPmpAreaError(ProgramContext& ctx, float area, int16_t& NERR);

// ERROR 9: a relative magnitude of an SD pair outside 1..12.
void magnitudeRangeError(ProgramContext& ctx, int16_t magnitude, int16_t& NERR);

// ERROR 10: the magnitudes of an SD pair are not 1..12 each once.
void magnitudeRepeatedError(ProgramContext& ctx, int16_t& NERR);

// ERROR 11: an SD card without a second one.
void secondSdCardError(ProgramContext& ctx, int16_t& NERR);

// ERROR 12: the area within the basin of isohyet i is less than that of
// isohyet i - 1.
void isohyetAreaError(ProgramContext& ctx, int i, int16_t& NERR);

// ERRORS 13 to 16: the interval of an ST card.
void intervalError(ProgramContext& ctx, int number, int16_t& NERR);

// ERROR 17: the 1-hour to 6-hour ratio of an ST card.
void ratioError(ProgramContext& ctx, int16_t& NERR);

// ERROR 18: the position of the largest increment on an ST card.
void peakPositionError(ProgramContext& ctx, int16_t& NERR);

// ERROR 19: one more record of the code when the array holds MAXN values.
void arrayDimensionError(ProgramContext& ctx, int16_t MAXN, int16_t& NERR);

// ERROR 20: numeric field k of the card is not a number; text is the field.
void fieldNotNumberError(ProgramContext& ctx, int k, std::string_view text, int16_t& NERR);

// ERROR 21: the format of a PU card cannot write the punched values.
void punchFormatError(ProgramContext& ctx, int16_t& NERR);

// ERROR 24: the D part of the ZW card numbered card is not a date.
void zwStartDateError(ProgramContext& ctx, int16_t card, std::string_view value, int16_t& NERR);

// ERROR 25: the pathname the parts of the ZW card numbered card make is
// longer than the database takes.
void zwPathnameError(ProgramContext& ctx, int16_t card, int length, int16_t& NERR);

// ERROR 26: an SB card before any BN card of the deck.
void subbasinWithoutBasinError(ProgramContext& ctx, int16_t& NERR);

// ERROR 27: an SB card when the basin already has the most subbasins.
void tooManySubbasinsError(ProgramContext& ctx, int most, int16_t& NERR);

// ERROR 28: SX or SY cards with no SB card before them in the pass.
void outlineWithoutSubbasinError(ProgramContext& ctx, int16_t& NERR);

// ERROR 29: a second group of SX (or SY) cards for one subbasin.
void repeatedOutlineError(ProgramContext& ctx, int16_t& NERR);

// ERROR 30: a subbasin whose outline has fewer than three points; shows the
// subbasin's SB card.
void subbasinOutlineError(ProgramContext& ctx, const Subbasin& subbasin, int16_t& NERR);

}  // namespace kavri
