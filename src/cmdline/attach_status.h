// Statuses that ATTACH returns in ISTAT (values above 0 are the error numbers
// of a failed open).
#pragma once

#include <cstdint>

namespace kavri {

inline constexpr int16_t kStatusHelpWithVersion = -11;  // first word "??"
inline constexpr int16_t kStatusHelp = -10;             // first word "?"
inline constexpr int16_t kStatusEmptyCommandLine = -2;  // also: later defaults
inline constexpr int16_t kStatusNameGiven = -1;         // command line or typed
inline constexpr int16_t kStatusDefaultUsed = 0;

}  // namespace kavri
