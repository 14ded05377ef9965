// The two files the driver opens itself: the card-image scratch file and the
// generalized-table file.
#pragma once

#include <string>
#include <string_view>

#include "records/context.h"

namespace kavri {

inline constexpr std::string_view kTableFile = "KAVRIT.DAT";
// The environment variable that may name the table file, so that one
// installed table serves every working directory.
inline constexpr std::string_view kTableVariable = "KAVRI_TABLES";

// The table file: what KAVRI_TABLES names, else KAVRIT.DAT in the working
// directory.
std::string tableFileName();

// Opens unit ISCR as a scratch file and unit ITAB on the table file (status
// old), both reading blanks as zeros. A file that cannot be opened ends the
// run (IoRuntimeError naming the file and the reason; for the table file
// also where it was looked for and what to do).
void openInternalFiles(ProgramContext& ctx, std::string_view tableFile = kTableFile);

}  // namespace kavri
