// Reading the command tail: a help request, or keyword=value substitutions.
#pragma once

#include <cstdint>
#include <string_view>

#include "cmdline/substitution_table.h"

namespace kavri {

// Splits the tail into the table and returns the command line's status:
// kStatusHelp for a first word starting with "?" (also "--help" and "-h"),
// kStatusHelpWithVersion for "??" (also "--version"), kStatusEmptyCommandLine
// for a blank tail, else kStatusDefaultUsed. Commas count as blanks. Each "="
// is one substitution: the keyword is the word before it (blanks between are
// allowed), the value starts at the first non-blank after it and ends before
// the next blank; a value starting with a quote runs to the matching quote,
// which is not part of the value (it may hold blanks, commas and "=").
// More than kMaxSubstitutions substitutions stop the run (ProgramStop, exit
// status 2) with "TO MANY FILE SUBSTITUTIONS ON COMMAND LINE". A word that
// belongs to no substitution and is not a help word stops the run (StrayWord,
// exit status 2): the user meant a file and left out its keyword.
int16_t readCommandLine(std::string_view tail, SubstitutionTable& table);

}  // namespace kavri
