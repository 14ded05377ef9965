#include "export/results_document.h"

#include "export/basin_json.h"
#include "export/json_time.h"

namespace kavri {

namespace {

ResultsJson runJson(const RunFacts& run) {
    ResultsJson json;
    json["date"] = isoDate(run.started);
    json["time"] = isoTime(run.started);
    json["input"] = run.input;
    if (run.tableFile.empty() || !run.tableSha256) {
        json["tables"] = nullptr;
    } else {
        json["tables"] = {{"file", run.tableFile}, {"sha256", *run.tableSha256}};
    }
    json["exitStatus"] = run.exitStatus;
    return json;
}

}  // namespace

ResultsJson resultsDocument(const RunFacts& run, const std::vector<BasinResults>& basins) {
    ResultsJson decks = ResultsJson::array();
    for (const BasinResults& basin : basins) {
        if (decks.empty() || decks.back()["number"] != basin.input.deck) {
            decks.push_back({{"number", basin.input.deck}, {"basins", ResultsJson::array()}});
        }
        decks.back()["basins"].push_back(basinJson(basin));
    }
    ResultsJson json;
    json["format"] = kResultsKind;
    json["formatVersion"] = kResultsVersion;
    json["program"] = {{"name", "kavri"}, {"version", run.version}};
    json["run"] = runJson(run);
    json["decks"] = std::move(decks);
    return json;
}

}  // namespace kavri
