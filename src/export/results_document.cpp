#include "export/results_document.h"

#include "export/basin_json.h"
#include "export/json_time.h"

namespace kavri {

namespace {

constexpr int kIndent = 2;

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

// The value's text as it stands at depth levels: every line after the first
// indented by that many levels.
std::string nested(const ResultsJson& value, int levels) {
    // Text that is not UTF-8 (a deck line with a Latin-1 byte) is written
    // with each bad sequence as U+FFFD.
    const std::string text = value.dump(kIndent, ' ', false, ResultsJson::error_handler_t::replace);
    const std::string margin(static_cast<std::size_t>(levels * kIndent), ' ');
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (const char c : text) {
        out.push_back(c);
        if (c == '\n') out += margin;
    }
    return out;
}

}  // namespace

bool writeResultsDocument(const RunFacts& run, const std::vector<BasinResults>& basins,
                          const std::function<bool(std::string_view)>& write) {
    ResultsJson head;
    head["format"] = kResultsKind;
    head["formatVersion"] = kResultsVersion;
    head["program"] = {{"name", "kavri"}, {"version", run.version}};
    head["run"] = runJson(run);
    std::string text = head.dump(kIndent, ' ', false, ResultsJson::error_handler_t::replace);
    text.erase(text.rfind('\n'));  // the closing brace
    if (basins.empty()) return write(text + ",\n  \"decks\": []\n}\n");
    if (!write(text + ",\n  \"decks\": [")) return false;
    // Decks of "number" and "basins" at level 2, their basins at level 4.
    int32_t deck = 0;
    for (std::size_t i = 0; i < basins.size(); ++i) {
        const BasinResults& basin = basins[i];
        std::string piece;
        if (i == 0 || basin.input.deck != deck) {
            if (i > 0) piece += "\n      ]\n    },";
            deck = basin.input.deck;
            piece +=
                "\n    {\n      \"number\": " + std::to_string(deck) + ",\n      \"basins\": [";
        } else {
            piece += ",";
        }
        piece += "\n        " + nested(basinJson(basin), 4);
        if (!write(piece)) return false;
    }
    return write("\n      ]\n    }\n  ]\n}\n");
}

}  // namespace kavri
