// ERROR 23: a storm whose depths, averages or hyetograph are not all finite
// numbers (an overflow from a huge multiplier or scale) must reach neither
// the punch nor the database file.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "records/context.h"

namespace kavri {

bool allFinite(std::span<const float> values);

// The ERROR 23 message for a "BASIN" or a "SUBBASIN", counted in NERR.
void notFiniteError(ProgramContext& ctx, std::string_view what, int16_t& NERR);

}  // namespace kavri
