// The results file of a run (keyword J=): its document written to a new file
// beside the path as the basins pass, and renamed onto the path at the run's
// end, so that the path holds either its old contents or the whole document.
#pragma once

#include <string>

#include "export/results_document.h"
#include "platform/replacing_output.h"
#include "records/basin_results.h"

namespace kavri {

class ResultsFile {
  public:
    ResultsFile(std::string path, std::string_view version);

    const std::string& path() const { return path_; }

    void add(const BasinResults& results, const BasinPlace& place) {
        document_.basin(results, place);
    }

    // The run, then the rename. Returns what went wrong (the file could not
    // be created, a write or the rename failed), or an empty text.
    std::string finish(const RunFacts& run);

  private:
    std::string path_;
    ReplacingOutput file_;
    ResultsDocument document_;
};

}  // namespace kavri
