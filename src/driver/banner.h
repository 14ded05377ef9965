// The banner page that opens the report and each deck's results.
#pragma once

#include <cstdint>
#include <string_view>

#include "records/context.h"

namespace kavri {

// The revision text the driver passes to BANNER.
inline constexpr std::string_view kRevision = " APRIL 91";

// BANNER: BANNER page.
// Prints the banner page: two boxes with the program's title, revision
// (REV, 9 characters) and the run date and time from the context's clock,
// then five empty lines; LINES := 14. With ISW <= 0 the program name follows
// in block letters (not counted in LINES).
void BANNER(ProgramContext& ctx, int16_t ISW, std::string_view REV);

}  // namespace kavri
