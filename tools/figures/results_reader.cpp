/*
 * Builds the Results model from the JSON text of a results file. readResults loads the whole file
 * and hands it to parseResults, which checks the format name and version before it reads anything
 * else, then walks the decks and their basins. One function per structure does the reading, each
 * taking the JsonField at its place in the document. Lists that belong together are checked for
 * equal lengths here, so that drawing code can index one by the other. The functions count on fail
 * not returning: they go on to use the value just tested.
 */
#include "figures/results_reader.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace kavri::figures {

namespace {

// Strips spaces but not tabs or line ends: "  A B " gives "A B", from position 2 over 4 - 2 + 1
// characters. Text of spaces alone gives an empty string.
std::string trimmed(const std::string& s) {
    const std::size_t first = s.find_first_not_of(' ');
    return first == std::string::npos ? "" : s.substr(first, s.find_last_not_of(' ') - first + 1);
}

Point point(const JsonField& f) {
    const std::vector<double> xy = f.numbers();
    if (xy.size() != 2) {
        f.fail("expected a point [x, y]");
    }
    return {xy[0], xy[1]};
}

// Null stands for a point that was not given; anything else must be a full pair.
std::optional<Point> optionalPoint(const JsonField& f) {
    if (f.isNull()) {
        return std::nullopt;
    }
    return point(f);
}

Pmp pmp(const JsonField& f) {
    Pmp p;
    p.durationsHours = f["durationsHours"].numbers();
    p.areasSquareMiles = f["areasSquareMiles"].numbers();
    const std::vector<JsonField> rows = f["depthsInches"].elements();
    // The depths form a table with a row per duration and a column per area: 3 durations and 4
    // areas need 3 rows of 4 numbers. The row count is tested here and each row's length in the
    // loop.
    if (rows.size() != p.durationsHours.size()) {
        f["depthsInches"].fail("expected one row per duration");
    }
    for (const JsonField& row : rows) {
        p.depthsInches.push_back(row.numbers());
        if (p.depthsInches.back().size() != p.areasSquareMiles.size()) {
            row.fail("expected one depth per area");
        }
    }
    for (const JsonField& hp : f["hp"].elements()) {
        // Each of these entries has its own area and one depth for every duration, independent of
        // the table's areas.
        Pmp::HpPoint h{hp["areaSquareMiles"].number(), hp["depthsInches"].numbers()};
        if (h.depthsInches.size() != p.durationsHours.size()) {
            hp["depthsInches"].fail("expected one depth per duration");
        }
        p.hp.push_back(std::move(h));
    }
    return p;
}

Boundary boundary(const JsonField& f) {
    Boundary b;
    for (const JsonField& p : f["pointsMapUnits"].elements()) {
        b.pointsMapUnits.push_back(point(p));
    }
    b.scaleMilesPerMapUnit = f["scaleMilesPerMapUnit"].number();
    // Written as a negation so that NaN is turned away too.
    if (!(b.scaleMilesPerMapUnit > 0)) {
        f["scaleMilesPerMapUnit"].fail("expected a scale above 0");
    }
    // An area of 0 therefore means that none was given.
    b.areaSquareMiles = f["areaSquareMiles"].isNull() ? 0 : f["areaSquareMiles"].number();
    b.centroidMapUnits = optionalPoint(f["centroidMapUnits"]);
    b.principalOrientationDegrees = f["principalOrientationDegrees"].optionalNumber();
    return b;
}

std::vector<ScanRow> scan(const JsonField& f) {
    std::vector<ScanRow> rows;
    for (const JsonField& r : f.elements()) {
        // The values fill the row by position, so their order must follow the members of ScanRow.
        // The peak sum alone may be NaN.
        rows.push_back({r["stormAreaSquareMiles"].number(), r["orientationDegrees"].number(),
                        r["peakSumInches"].numberOrNaN()});
    }
    return rows;
}

Isohyet isohyet(const JsonField& i) {
    // Filled by position as well: a change to the order of Isohyet's members has to be made here
    // too.
    return {i["label"].text(),
            i["areaSquareMiles"].number(),
            i["semiMajorMiles"].number(),
            i["semiMinorMiles"].number(),
            i["areaInBasinSquareMiles"].number(),
            i["depthsInches"].numbersOrNaN()};
}

Storm storm(const JsonField& f) {
    Storm s;
    s.areaSquareMiles = f["areaSquareMiles"].number();
    s.orientationDegrees = f["orientationDegrees"].number();
    s.preferredOrientationDegrees = f["preferredOrientationDegrees"].optionalNumber();
    s.centreMapUnits = point(f["centreMapUnits"]);
    s.peakPeriods = f["peakPeriods"].integer();
    for (const JsonField& i : f["isohyets"].elements()) {
        s.isohyets.push_back(isohyet(i));
    }
    // This row has the same shape as an isohyet, so the same function reads it; null leaves the
    // member as it was constructed.
    if (!f["stormAreaRow"].isNull()) {
        s.stormAreaRow = isohyet(f["stormAreaRow"]);
    }
    // An empty string marks a storm without this label.
    s.stormAreaIsohyet = f["stormAreaIsohyet"].optionalText().value_or("");
    s.averageDepthsInches = f["averageDepthsInches"].numbersOrNaN();
    s.peakSumInches = f["peakSumInches"].numberOrNaN();
    return s;
}

Hyetograph hyetograph(const JsonField& f) {
    Hyetograph h;
    h.intervalMinutes = f["intervalMinutes"].number();
    h.start = f["start"].optionalText();
    h.valuesInches = f["valuesInches"].numbersOrNaN();
    h.times = f["times"].texts();
    h.minutesFromStart = f["minutesFromStart"].numbers();
    h.totalInches = f["totalInches"].numberOrNaN();
    // Four values need exactly four minutes.
    if (h.minutesFromStart.size() != h.valuesInches.size()) {
        f["minutesFromStart"].fail("expected one time per value");
    }
    // The clock times may be missing altogether, but a partial list is refused, since it could not
    // be matched to the values.
    if (!h.times.empty() && h.times.size() != h.valuesInches.size()) {
        f["times"].fail("expected one time per value");
    }
    if (!(h.intervalMinutes > 0)) {
        f["intervalMinutes"].fail("expected an interval above 0");
    }
    return h;
}

Basin basin(const JsonField& f, int deck) {
    Basin b;
    b.deck = deck;
    // Trimmed here, so a basin name given by a user is compared without the padding.
    b.name = trimmed(f["name"].text());
    b.idLines = f["idLines"].texts();
    for (const JsonField& e : f["errors"].elements()) {
        const JsonField number = e["number"];
        // An error without a number is kept and gets 0.
        b.errors.push_back({number.isNull() ? 0 : number.integer(), e["lines"].texts()});
    }
    b.computed = f["computed"].boolean();
    // The name, the identification lines and the errors have to be read before this return, as
    // they are wanted for such a basin too.
    if (!b.computed) {
        // What a basin that was not computed holds beyond its name and
        // errors is not drawn, and may be cut short.
        return b;
    }
    b.areaSquareMiles = f["areaSquareMiles"].optionalNumber();
    // From here down a null section leaves its member as constructed, so a computed basin may lack
    // any of these parts. The two scans are the exception: their elements are read without a test
    // for null.
    if (!f["pmp"].isNull()) {
        b.pmp = pmp(f["pmp"]);
    }
    if (!f["boundary"].isNull()) {
        b.boundary = boundary(f["boundary"]);
    }
    b.areaScan = scan(f["areaScan"]);
    b.orientationScan = scan(f["orientationScan"]);
    if (!f["storm"].isNull()) {
        b.storm = storm(f["storm"]);
    }
    if (!f["hyetograph"].isNull()) {
        b.hyetograph = hyetograph(f["hyetograph"]);
    }
    return b;
}

Run run(const JsonField& doc) {
    const JsonField r = doc["run"];
    Run out;
    // Missing texts fall back to a default rather than failing, so a file that says little about
    // its run can still be drawn.
    out.programName = doc["program"]["name"].optionalText().value_or("kavri");
    out.programVersion = doc["program"]["version"].optionalText().value_or("");
    out.date = r["date"].optionalText().value_or("");
    out.time = r["time"].optionalText().value_or("");
    out.input = r["input"].optionalText().value_or("");
    if (!r["tables"].isNull()) {
        out.tablesFile = r["tables"]["file"].optionalText();
        out.tablesSha256 = r["tables"]["sha256"].optionalText();
    }
    // Assigned only when present, which keeps a missing status apart from a status of 0.
    if (!r["exitStatus"].isNull()) {
        out.exitStatus = r["exitStatus"].integer();
    }
    return out;
}

}  // namespace

Results parseResults(const std::string& text) {
    // The last argument turns exceptions off: bad text gives a discarded value, which is reported
    // as a ResultsError like the other faults.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        throw ResultsError("not JSON");
    }
    const JsonField root(doc, "");
    // The order of the tests matters: indexing a constant nlohmann object by a key it lacks is
    // undefined, so the object and the key are confirmed first.
    if (!doc.is_object() || !doc.contains("format") || !doc["format"].is_string() ||
        doc["format"] != "kavri-results") {
        throw ResultsError("not a kavri results file (its \"format\" is not \"kavri-results\")");
    }
    // Read after the format name, so a foreign file is reported as such and not as a wrong
    // version.
    const int version = root["formatVersion"].integer();
    // Version 2 only adds keys (the subbasins) to version 1.
    if (version < 1 || version > kResultsFormatVersion) {
        throw ResultsError("format version " + std::to_string(version) +
                           "; this program reads versions 1 to " +
                           std::to_string(kResultsFormatVersion));
    }
    Results results;
    results.run = run(root);
    for (const JsonField& deck : root["decks"].elements()) {
        const JsonField number = deck["number"];
        // The decks are flattened into one list in file order, and each basin keeps its deck's
        // number, 0 where the deck has none: decks of 2 and 1 basins give a list of 3.
        const int n = number.isNull() ? 0 : number.integer();
        for (const JsonField& b : deck["basins"].elements()) {
            results.basins.push_back(basin(b, n));
        }
    }
    return results;
}

Results readResults(const std::string& path) {
    std::error_code ec;
    // On Linux a directory can be opened as a stream and fails only on reading, so it is tested
    // first. The error code form does not throw; a path that cannot be examined goes on to the
    // open below.
    if (std::filesystem::is_directory(path, ec)) {
        throw ResultsError("it is a directory");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw ResultsError("cannot open it: " + std::string(std::strerror(errno)));
    }
    std::ostringstream text;
    // An empty file inserts nothing and sets the fail bit of text, not the bad bit of in, so it
    // passes the test below and parseResults rejects it as not JSON.
    text << in.rdbuf();
    if (in.bad()) {
        throw ResultsError("cannot read it: " + std::string(std::strerror(errno)));
    }
    return parseResults(text.str());
}

}  // namespace kavri::figures
