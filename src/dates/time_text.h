// Times of day as four-digit HHMM text, and the current time as HH:MM:SS.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "dates/date_clock.h"

namespace kavri {

// HHMMIN: HHMM to MINutes.
// Minutes of an HHMM text (hours in characters 1-2, minutes in 3-4), or -1 if
// either field is not a number. The range is not tested: 2400 gives 1440.
int16_t HHMMIN(std::string_view text);

// MINHHM: MINutes to HHMM.
// For minutes 0..1440 writes HHMM into characters 1-4 of the text (0000 up
// to 2400) and returns hours * 100 + minutes; otherwise writes "****" and
// returns -1. Later characters are unchanged; a text shorter than 4
// characters is filled with "*".
int16_t MINHHM(int16_t minutes, std::string& text);

// CURTTX: CURrent Time as TeXt.
// The current time as HH:MM:SS, blank-padded; all "*" when the text is
// shorter than 8 characters.
void CURTTX(const ClockSource& clock, std::string& text);

}  // namespace kavri
