// The results file's document: the run, then its decks with their basin
// passes in the order they were read. Its text is handed out piece by piece,
// one basin at a time, so the text of a long run is never held whole; the
// basins' results it is made from are all kept until the end of the run
// (ResultsFile), because the run's exit status comes before them.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "export/results_json.h"
#include "platform/clock.h"
#include "records/basin_results.h"

namespace kavri {

struct RunFacts {
    std::string version;    // of the program
    ClockTime started;      // the run's date and time
    std::string input;      // the deck as assigned ("CON" for the console)
    std::string tableFile;  // empty when no table file was opened
    std::optional<std::string> tableSha256;
    int exitStatus = 0;
    bool strict = false;       // --strict
    int32_t warningCount = 0;  // warnings of the whole run
};

// Hands the document's text to write, in pieces, indented by two blanks per
// level; stops at the first piece write refuses (returns false then).
bool writeResultsDocument(const RunFacts& run, const std::vector<BasinResults>& basins,
                          const std::function<bool(std::string_view)>& write);

}  // namespace kavri
