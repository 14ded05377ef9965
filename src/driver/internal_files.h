// The two files the driver opens itself: the card-image scratch file and the
// generalized-table file.
#pragma once

#include <string_view>

#include "records/context.h"

namespace kavri {

inline constexpr std::string_view kTableFile = "KAVRIT.DAT";

// Opens unit ISCR as a scratch file and unit ITAB on the table file (status
// old), both reading blanks as zeros. A file that cannot be opened ends the
// run (IoRuntimeError naming the file and the reason).
void openInternalFiles(ProgramContext& ctx, std::string_view tableFile = kTableFile);

}  // namespace kavri
