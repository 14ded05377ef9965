// The results file's document, written as the run goes: the head, then each
// basin pass as it ends (grouped by deck, in the order read), then the run
// with its exit status. Nothing of it is held but the basin being written.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "export/basin_json.h"
#include "export/json_writer.h"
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

// The document's text handed to write in pieces: two blanks per level down
// to the basins, each basin on one line. Once write refuses a piece (returns
// false) nothing more is handed over and every call returns false.
class ResultsDocument {
  public:
    ResultsDocument(std::string_view version, std::function<bool(std::string_view)> write);

    // One basin pass; a pass of a deck other than the last one's begins that
    // deck's entry.
    bool basin(const BasinResults& results, const BasinPlace& place = {});
    // The end: the last deck closed, then the run.
    bool end(const RunFacts& run);

  private:
    bool put(std::string_view piece);

    std::function<bool(std::string_view)> write_;
    bool ok_ = true;
    bool anyBasin_ = false;
    int32_t deck_ = 0;
    std::string piece_;  // reused for each basin
    RealTexts realTexts_;
};

// The whole document of run and basins (for a writer that has them all).
bool writeResultsDocument(const RunFacts& run, const std::vector<BasinResults>& basins,
                          const std::function<bool(std::string_view)>& write);

}  // namespace kavri
