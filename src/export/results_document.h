// The results file's document: the run, then its decks with their basin
// passes in the order they were read.
#pragma once

#include <optional>
#include <string>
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
};

ResultsJson resultsDocument(const RunFacts& run, const std::vector<BasinResults>& basins);

}  // namespace kavri
