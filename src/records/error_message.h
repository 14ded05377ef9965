// The report's error messages, kept for the results file as well: every
// line a message writes is noted, and counting the error closes it.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "common/format.h"
#include "records/context.h"

namespace kavri {

// Writes the message lines of format and values to the report unit IOUT.
void writeMessage(ProgramContext& ctx, const Format& format,
                  std::initializer_list<OutValue> values);

// The lines written since the last counted error are error number (0 for
// none), showing card number card (0 for none).
void noteError(ProgramContext& ctx, int32_t number, int32_t card);

// noteError, and 1 more in NERR.
void countError(ProgramContext& ctx, int32_t number, int32_t card, int16_t& NERR);

}  // namespace kavri
