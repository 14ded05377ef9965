/*
 * Writes the results file in pieces through a callback, so that the whole text need not be held at
 * once. The constructor sends the head and opens the list of decks, basin() adds one basin at a
 * time, and end() closes what is open and adds the facts of the run. The layout between pieces is
 * written by hand, and a JsonWriter fills in the values. The pieces make valid JSON only in that
 * order, with end() called once.
 */
#include "export/results_document.h"

#include "export/json_time.h"
#include "export/json_writer.h"

namespace kavri {

namespace {

// The results file's format and its version.
constexpr std::string_view kResultsKind = "kavri-results";
constexpr int32_t kResultsVersion = 2;

void writeRun(JsonWriter& json, const RunFacts& run) {
    json.beginObject();
    json.key("date").value(isoDate(run.started));
    json.key("time").value(isoTime(run.started));
    json.key("input").value(run.input);
    json.key("tables");
    // A file name without its checksum, or the reverse, gives null and not a half-filled object.
    if (run.tableFile.empty() || !run.tableSha256) {
        json.null();
    } else {
        json.beginObject();
        json.key("file").value(run.tableFile);
        json.key("sha256").value(*run.tableSha256);
        json.endObject();
    }
    json.key("exitStatus").value(int32_t{run.exitStatus});
    json.key("strict").value(run.strict);
    json.key("warningCount").value(run.warningCount);
    // Every warning is given by a basin pass and kept with it.
    json.key("warnings").beginArray();
    json.endArray();
    json.endObject();
}

}  // namespace

ResultsDocument::ResultsDocument(std::string_view version,
                                 std::function<bool(std::string_view)> write)
    : write_(std::move(write)) {
    std::string head = "{\n  \"format\": ";
    appendJsonString(head, kResultsKind);
    head += ",\n  \"formatVersion\": " + std::to_string(kResultsVersion) + ",\n  \"program\": ";
    // The writer appends to the same string that the lines around it extend by hand; at depth 0 it
    // adds no comma of its own.
    JsonWriter json(head, realTexts_);
    json.beginObject();
    json.key("name").value("kavri");
    json.key("version").value(version);
    json.endObject();
    head += ",\n  \"decks\": [";
    put(head);
}

bool ResultsDocument::put(std::string_view piece) {
    // After the first failed write the callback is not called again, and every later call returns
    // false.
    if (ok_) ok_ = write_(piece);
    return ok_;
}

bool ResultsDocument::basin(const BasinResults& results, const BasinPlace& place) {
    piece_.clear();
    // A deck is closed only when another number arrives, so the basins of a deck must come
    // together: decks 1, 1, 2 give two entries, but 1, 2, 1 would give three.
    if (!anyBasin_ || results.input.deck != deck_) {
        if (anyBasin_) piece_ += "\n      ]\n    },";
        deck_ = results.input.deck;
        piece_ += "\n    {\n      \"number\": " + std::to_string(deck_) + ",\n      \"basins\": [";
    } else {
        piece_ += ",";
    }
    anyBasin_ = true;
    piece_ += "\n        ";
    // Each basin gets a new writer with fresh nesting state, while realTexts_ carries the
    // formatted floats from one basin to the next.
    JsonWriter json(piece_, realTexts_);
    writeBasin(json, results, place);
    return put(piece_);
}

bool ResultsDocument::end(const RunFacts& run) {
    // Without a basin no deck was opened, so only the list itself is closed, as an empty one.
    std::string tail = anyBasin_ ? "\n      ]\n    }\n  ],\n" : "],\n";
    tail += "  \"run\": ";
    JsonWriter json(tail, realTexts_);
    writeRun(json, run);
    tail += "\n}\n";
    return put(tail);
}

bool writeResultsDocument(const RunFacts& run, const std::vector<BasinResults>& basins,
                          const std::function<bool(std::string_view)>& write) {
    ResultsDocument document(run.version, write);
    // The result can be ignored here, because the document remembers a failure and end() returns
    // it.
    for (const BasinResults& basin : basins) document.basin(basin);
    return document.end(run);
}

}  // namespace kavri
