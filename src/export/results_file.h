// The results file of a run (keyword JSON): every basin pass's
// results, kept as the run goes and written at its end as one document.
#pragma once

#include <string>
#include <vector>

#include "export/results_document.h"
#include "records/basin_results.h"

namespace kavri {

class ResultsFile {
  public:
    explicit ResultsFile(std::string path) : path_(std::move(path)) {}

    const std::string& path() const { return path_; }

    void add(BasinResults results) { basins_.push_back(std::move(results)); }

    // Writes the document whole to a new file beside path, then renames it
    // onto path, so that path holds either its old contents or the whole
    // document. Returns what went wrong, or an empty text.
    std::string write(const RunFacts& run) const;

  private:
    std::string path_;
    std::vector<BasinResults> basins_;
};

}  // namespace kavri
