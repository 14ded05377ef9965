// Writing the temporal distribution's report lines and counting them on the
// page.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>

#include "common/format.h"
#include "records/context.h"

namespace kavri::temporal {

// Writes the values under the format on the report unit.
void report(ProgramContext& ctx, const Format& format, std::initializer_list<OutValue> values);
void report(ProgramContext& ctx, const Format& format, std::span<const OutValue> values);

// Adds count to the report line count LINES.
void addLines(ProgramContext& ctx, int32_t count);

}  // namespace kavri::temporal
