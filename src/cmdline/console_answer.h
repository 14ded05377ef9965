// Reading the user's answer to a prompt from the console.
#pragma once

#include <string>

#include "platform/unit_table.h"

namespace kavri {

// Reads one line from the console of units into answer, without leading and
// trailing blanks and cut to kMaxNameLength characters. False at the end of
// the console's input (or a read error): answer is then empty, and a line
// end is written so that later messages do not continue the prompt's line.
bool readConsoleAnswer(UnitTable& units, std::string& answer);

}  // namespace kavri
