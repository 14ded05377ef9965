// Number helpers shared by all subsystems.
#pragma once

#include <cstdint>

namespace kavri {

// Conversions from REAL (or double) to integer truncate toward zero and
// saturate at the type's limits; NaN gives 0. Never undefined.
int16_t toInt16(double value);
int32_t toInt32(double value);

// Saturating narrowing of a 32-bit integer to 16 bits.
int16_t clampInt16(int32_t value);

// BITSET: BIT SET.
// True if bit n (0 = least significant) of the 16-bit word is 1; false for n
// outside 0..15.
bool BITSET(int32_t word, int n);

// NEARLY: NEARLY equal.
// True if |a - b| <= tol.
bool NEARLY(float a, float b, float tol);

}  // namespace kavri
