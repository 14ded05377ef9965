// The results file (keyword J=) as an exporter: every basin pass's results
// with what the pass read, written as the pass ends, and the run at the
// run's end.
#pragma once

#include <string>

#include "export/exporter.h"
#include "export/lon_lat.h"
#include "export/results_document.h"
#include "export/results_file.h"

namespace kavri {

class ResultsExporter : public Exporter {
  public:
    // The file at path; run holds what is known of the run at its start.
    ResultsExporter(std::string path, RunFacts run)
        : file_(std::move(path), run.version), run_(std::move(run)) {}

    // Writes the basin, with its georeference and storm centre in longitude
    // and latitude when its comment cards carry a georeference.
    void passEnded(ProgramContext& ctx, const BasinResults& results) override;

    // Writes the file with the exit status and the table file's digest.
    std::string runEnded(const ProgramContext& ctx, int exitStatus) override;

  private:
    ResultsFile file_;
    RunFacts run_;
    LonLat lonLat_;
};

}  // namespace kavri
