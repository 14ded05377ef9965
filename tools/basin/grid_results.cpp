/*
 * Reads a JSON results file into the run's particulars and one GridTiming for each basin that has
 * a hyetograph object. Only a file that cannot be opened or does not hold a JSON object is an
 * error. Below that level readGridResults checks presence and type before it takes a value, and a
 * field that fails the check keeps its default. It goes down from root to deck to basin, with
 * textOf and numbersOf doing the checks for strings and fixed-length rows.
 */
#include "basin/grid_results.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "basin/errors.h"

namespace kavri::basin {

namespace {

using nlohmann::json;

// contains is false for anything but an object, so callers may pass a value of any type. The test
// must precede j[key], since indexing a const json by an absent key is undefined.
std::string textOf(const json& j, const char* key) {
    return j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : std::string();
}

// All or nothing: a wrong length or a single entry that is not a number, such as null, gives
// nullopt, so no row is ever partly filled.
template <std::size_t N>
std::optional<std::array<double, N>> numbersOf(const json& j) {
    if (!j.is_array() || j.size() != N) return std::nullopt;
    std::array<double, N> out{};
    for (std::size_t i = 0; i < N; ++i) {
        if (!j[i].is_number()) return std::nullopt;
        out[i] = j[i].get<double>();
    }
    return out;
}

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    const std::size_t last = text.find_last_not_of(' ');
    return first == std::string::npos ? "" : text.substr(first, last - first + 1);
}

}  // namespace

GridResults readGridResults(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw BasinError(path + ": cannot be read");
    // The false turns parse exceptions off; a syntax error comes back as a discarded value, which
    // the next line tests.
    const json root = json::parse(in, nullptr, false);
    if (root.is_discarded() || !root.is_object()) throw BasinError(path + ": is not a JSON file");
    GridResults out;
    if (root.contains("program")) out.run.programVersion = textOf(root["program"], "version");
    if (root.contains("run") && root["run"].is_object()) {
        const json& run = root["run"];
        out.run.date = textOf(run, "date");
        out.run.time = textOf(run, "time");
        out.run.input = textOf(run, "input");
        if (run.contains("tables") && run["tables"].is_object()) {
            out.run.tablesFile = textOf(run["tables"], "file");
            out.run.tablesSha256 = textOf(run["tables"], "sha256");
        }
    }
    // No decks is not an error: the caller gets the run's particulars and an empty list of basins.
    if (!root.contains("decks") || !root["decks"].is_array()) return out;
    int deckNumber = 0;
    for (const json& deck : root["decks"]) {
        // Counted before the checks, so a skipped deck still uses up its number. If the first deck
        // has no basins, a second deck without a number of its own is still 2.
        ++deckNumber;
        if (!deck.is_object() || !deck.contains("basins") || !deck["basins"].is_array()) continue;
        const int number = deck.contains("number") && deck["number"].is_number_integer()
                               ? deck["number"].get<int>()
                               : deckNumber;
        for (const json& b : deck["basins"]) {
            if (!b.is_object() || !b.contains("hyetograph") || !b["hyetograph"].is_object()) {
                continue;
            }
            GridTiming t;
            t.deck = number;
            t.name = trimmed(textOf(b, "name"));
            const json& h = b["hyetograph"];
            // Only a number written as an integer counts; 60.0 is a floating-point value to the
            // parser and leaves the interval at 0.
            if (h.contains("intervalMinutes") && h["intervalMinutes"].is_number_integer()) {
                t.intervalMinutes = h["intervalMinutes"].get<int>();
            }
            if (h.contains("depthMultiplier") && h["depthMultiplier"].is_number()) {
                t.multiplier = h["depthMultiplier"].get<double>();
            }
            if (h.contains("start") && h["start"].is_string())
                t.start = h["start"].get<std::string>();
            // One loop serves the three arrays and sorts entries mostly by their type. The
            // valuesInches test has to come first: a depth written as the integer 2 would
            // otherwise land in minutesFromStart. Entries of other types, such as null, are
            // dropped, so the lists can differ in length.
            for (const char* key : {"valuesInches", "times", "minutesFromStart"}) {
                if (!h.contains(key) || !h[key].is_array()) continue;
                for (const json& v : h[key]) {
                    if (v.is_number() && std::string(key) == "valuesInches") {
                        t.values.push_back(v.get<float>());
                    } else if (v.is_string()) {
                        t.times.push_back(v.get<std::string>());
                    } else if (v.is_number_integer()) {
                        t.minutesFromStart.push_back(v.get<long long>());
                    }
                }
            }
            if (b.contains("depthDuration") && b["depthDuration"].is_object()) {
                const json& dd = b["depthDuration"];
                if (dd.contains("averageDepthsInches")) {
                    t.averageDurations = numbersOf<19>(dd["averageDepthsInches"]);
                }
                if (dd.contains("isohyets") && dd["isohyets"].is_array()) {
                    for (const json& row : dd["isohyets"]) {
                        // A row that is not an object also fails contains, so it is passed over
                        // like one without 19 depths. A row without a label is kept under an empty
                        // one.
                        const auto depths = row.contains("depthsInches")
                                                ? numbersOf<19>(row["depthsInches"])
                                                : std::nullopt;
                        if (depths) t.durations.emplace_back(textOf(row, "label"), *depths);
                    }
                }
            }
            out.basins.push_back(std::move(t));
        }
    }
    return out;
}

}  // namespace kavri::basin
