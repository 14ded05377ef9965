/*
 * Feeds one results file from the run's events: each ended pass is given its place on the map and
 * added, and the run's end fills in the facts known only then and finishes the file. Passes must
 * all be added before runEnded, which closes the document.
 */
#include "export/results_exporter.h"

#include "platform/file_digest.h"

namespace kavri {

void ResultsExporter::passEnded(ProgramContext& ctx, const BasinResults& results) {
    BasinPlace place;
    place.georeference = georeferenceOf(results.input.comments);
    if (place.georeference && results.storm.computed) {
        place.stormCentreLonLat =
            lonLat_.of(*place.georeference, results.storm.XSC, results.storm.YSC);
        // Said once a run; the file is still written, without the key.
        const std::string problem = lonLat_.takeLoadProblem();
        if (!problem.empty()) {
            // Flushed first so that the message follows the report text already written when both
            // streams share a console.
            ctx.units.consoleOut().flush();
            ctx.units.consoleErr() << "kavri: PROJ could not be loaded (" << problem
                                   << "): the results file gives no storm centre in "
                                      "longitude and latitude\n";
        }
    }
    file_.add(results, place);
}

std::string ResultsExporter::runEnded(const ProgramContext& ctx, int exitStatus) {
    run_.exitStatus = exitStatus;
    run_.strict = ctx.outcome.strict;
    run_.warningCount = ctx.outcome.warnings;
    run_.warnings = ctx.inputLog.runWarnings;
    // The digest is taken only when a table file was named.
    if (!run_.tableFile.empty()) run_.tableSha256 = fileSha256Hex(run_.tableFile);
    const std::string problem = file_.finish(run_);
    if (problem.empty()) return {};
    return "the results file " + file_.path() + " (JSON) was not written: " + problem;
}

}  // namespace kavri
