// Times of day are minutes past midnight in 1..1440, where 1440 is 24:00, the
// end of the day: midnight belongs to the day that ends.
#pragma once

#include <cstdint>

namespace kavri {

// NRMTIM: NoRMalised TIMe.
// Normalises (julian, minutes) so that the minutes lie in 1..1440: minute 0
// becomes 1440 of the previous day, minute 1441 minute 1 of the next.
void NRMTIM(int32_t julian, int16_t minutes, int32_t& outJulian, int16_t& outMinutes);

// NRMTIL: NoRMalised TIme, Long minutes.
// As NRMTIM for 32-bit minutes.
void NRMTIL(int32_t julian, int32_t minutes, int32_t& outJulian, int16_t& outMinutes);

}  // namespace kavri
