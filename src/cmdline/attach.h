// Binding a program's files to names given on the command line by keyword.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "cmdline/attach_state.h"
#include "platform/unit_table.h"

namespace kavri {

// The unit to open, its keyword, its default name and its options.
struct AttachRequest {
    int16_t IUNIT = 0;
    std::string_view KEYWORD{};
    std::string_view DEFAULT{};
    std::string_view OPTIONS{};
};

// ATTACH: ATTACH a file name to a keyword.
// Chooses the name for KEYWORD: a command-line keyword=value (abbreviations
// allowed), else the typed answer to a prompt (option P=Y, only at a
// terminal), else DEFAULT ("STDIN" and "STDOUT" mean the console "CON").
// Unless OPTIONS has NOP, opens unit IUNIT on it (ATTOPN). CNAME receives
// the name, blank-padded or cut to its size, which is the longest name the
// caller accepts. ISTAT: -11/-10 help requested, -2 empty command line,
// -1 name given, 0 default, > 0 the open failed. The first call reads the
// command line; "?" or "??" turns every call into a row of the keyword
// table. Messages and prompts use the console of units.
void ATTACH(AttachState& state, UnitTable& units, const AttachRequest& request, std::string& CNAME,
            int16_t& ISTAT);

// With state.deferOpens, the opens the ATTACH calls left, in their order
// (ATTOPN for each); statuses are not returned.
void openDeferred(AttachState& state, UnitTable& units);

// ATTEND: ATTach END.
// Closing call after the last ATTACH. After a help request, writes the
// footnotes and stops the run (exit status 0); writes " UNRECOGNIZED KEYWORD
// - " for each command-line keyword no call claimed and then stops the run
// (exit status 2); these lines go to the console's error stream. Otherwise
// returns. The stops are ProgramStop carrying
// "Stop - Program terminated.".
void ATTEND(AttachState& state, UnitTable& units);

// ATTTIT: ATTach TITle.
// Sets the line printed above the keyword table.
void ATTTIT(AttachState& state, std::string_view TITLE);

// The default as ATTACH shows and uses it: "STDIN" and "STDOUT" become "CON",
// "SCRATCH" followed by a number n becomes "SCRATCH." and n in (at least)
// three digits; trailing blanks are dropped.
std::string normalisedDefault(std::string_view defaultName);

}  // namespace kavri
