#include "export/results_document.h"

#include <array>
#include <charconv>

#include "export/basin_json.h"
#include "export/json_time.h"

namespace kavri {

namespace {

// Text that is not UTF-8 (a deck line with a Latin-1 byte) is written with
// each bad sequence as U+FFFD.
std::string compact(const ResultsJson& value) {
    return value.dump(-1, ' ', false, ResultsJson::error_handler_t::replace);
}

std::string shortest(double value) {
    std::array<char, 32> text{};
    const auto end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
    return std::string(text.data(), end);
}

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
    json["strict"] = run.strict;
    json["warningCount"] = run.warningCount;
    // Every warning is given by a basin pass and kept with it.
    json["warnings"] = ResultsJson::array();
    return json;
}

}  // namespace

ResultsDocument::ResultsDocument(std::string_view version,
                                 std::function<bool(std::string_view)> write)
    : write_(std::move(write)) {
    const ResultsJson program = {{"name", "kavri"}, {"version", std::string(version)}};
    put(std::string("{\n  \"format\": \"") + kResultsKind +
        "\",\n  \"formatVersion\": " + std::to_string(kResultsVersion) +
        ",\n  \"program\": " + compact(program) + ",\n  \"decks\": [");
}

bool ResultsDocument::put(std::string_view piece) {
    if (ok_) ok_ = write_(piece);
    return ok_;
}

bool ResultsDocument::basin(const BasinResults& results, const BasinPlace& place) {
    piece_.clear();
    if (!anyBasin_ || results.input.deck != deck_) {
        if (anyBasin_) piece_ += "\n      ]\n    },";
        deck_ = results.input.deck;
        piece_ += "\n    {\n      \"number\": " + std::to_string(deck_) + ",\n      \"basins\": [";
    } else {
        piece_ += ",";
    }
    anyBasin_ = true;
    piece_ += "\n        ";
    ResultsJson json = basinJson(results);
    if (place.georeference) {
        json["georeference"] = {{"sourceCrs", place.georeference->sourceCrs},
                                {"plane", place.georeference->plane}};
    }
    piece_ += compact(json);
    // Degrees in double precision (the document's other numbers are REALs).
    if (place.stormCentreLonLat) {
        piece_.pop_back();  // the closing brace
        piece_ += ",\"stormCentreLonLat\":[" + shortest((*place.stormCentreLonLat)[0]) + "," +
                  shortest((*place.stormCentreLonLat)[1]) + "]}";
    }
    return put(piece_);
}

bool ResultsDocument::end(const RunFacts& run) {
    std::string tail = anyBasin_ ? "\n      ]\n    }\n  ],\n" : "],\n";
    tail += "  \"run\": " + compact(runJson(run)) + "\n}\n";
    return put(tail);
}

bool writeResultsDocument(const RunFacts& run, const std::vector<BasinResults>& basins,
                          const std::function<bool(std::string_view)>& write) {
    ResultsDocument document(run.version, write);
    for (const BasinResults& basin : basins) document.basin(basin);
    return document.end(run);
}

}  // namespace kavri
