// PUNPI: the hyetograph punched as card images.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "records/context.h"

namespace kavri {

// PUNPI: PUNch the PI (precipitation increment) cards.
// Appends to the punch file (unit IPUN) a heading card with the basin NAME
// (8 characters) and the interval IT in whole minutes, followed by the
// multiplier RATIO when it is not exactly 1, then VAL(1..N) under the
// run-time format PUNFMT, which starts a new card from its last top-level
// group while values remain. A value too wide for its field is punched as
// asterisks. A PUNFMT that does not parse, or that has no data descriptor,
// stops the run as a formatted-output failure (IoRuntimeError). N above the
// values of VAL is a programming error (std::out_of_range). Returns the
// cards punched.
std::vector<std::string> PUNPI(ProgramContext& ctx, std::span<const float> VAL, int16_t N,
                               const std::string& NAME, float RATIO, int32_t IT);

}  // namespace kavri
