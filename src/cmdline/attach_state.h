// The state that ATTACH, ATTEND and ATTTIT share through a run: the command
// line read at the first call, the substitution table, the keywords of the
// calls made so far and the help request. One object per run, owned by the
// program's context; a fresh object starts a fresh run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cmdline/substitution_table.h"

namespace kavri {

struct AttachState {
    // Given by the program before the first call.
    std::string commandTail;         // the arguments joined (joinCommandTail)
    bool consoleIsTerminal = false;  // prompts are shown only at a terminal
    bool promptAllowed = true;       // the prompt-allowed switch

    // Kept between calls.
    bool firstCall = true;
    int16_t commandLineStatus = 0;  // the first call's final status
    bool helpRequested = false;     // "?" or "??": table rows only, ATTEND stops
    SubstitutionTable substitutions;
    std::vector<std::string> callKeywords;  // upper case, first kCallKeywordLength characters
    std::string title;                      // help table title (ATTTIT)

    // Whether a question may be put to the user: only at a terminal, since
    // piped input (a deck, a script) would be taken as the answers.
    bool mayPrompt() const { return promptAllowed && consoleIsTerminal; }
};

}  // namespace kavri
