// The state that ATTACH, ATTEND and ATTTIT share through a run: the command
// line read at the first call, the substitution table, the keywords of the
// calls made so far and the help request. One object per run, owned by the
// program's context; a fresh object starts a fresh run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cmdline/attach_options.h"
#include "cmdline/substitution_table.h"

namespace kavri {

// An open that ATTACH left for openDeferred: the unit, the call's keyword
// and options, and the name chosen.
struct DeferredOpen {
    int16_t unit = 0;
    std::string keyword;
    std::string name;
    AttachOptions options;
    bool isDefault = false;
};

struct AttachState {
    // Given by the program before the first call.
    std::string commandTail;         // the arguments joined (joinCommandTail)
    bool consoleIsTerminal = false;  // prompts are shown only at a terminal
    bool promptAllowed = true;       // the prompt-allowed switch
    // The calls only choose names; the program checks them and opens the
    // units later (openDeferred), so that nothing is created before then.
    bool deferOpens = false;

    // Kept between calls.
    bool firstCall = true;
    int16_t commandLineStatus = 0;  // the first call's final status
    bool helpRequested = false;     // "?" or "??": table rows only, ATTEND stops
    SubstitutionTable substitutions;
    std::vector<std::string> callKeywords;  // upper case, first kCallKeywordLength characters
    std::string title;                      // help table title (ATTTIT)
    std::vector<DeferredOpen> deferred;     // in the order of the calls

    // Whether a question may be put to the user: only at a terminal, since
    // piped input (a deck, a script) would be taken as the answers.
    bool mayPrompt() const { return promptAllowed && consoleIsTerminal; }
};

}  // namespace kavri
