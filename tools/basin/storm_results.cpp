/*
 * Reads a results file as JSON and turns it into one flat list of basins, in file order across the
 * decks. The text is parsed whole, then Reader descends from decks to basins, storm and isohyets,
 * taking each value through a small accessor that checks its type. A path such as
 * decks[0].basins[2].storm.isohyets[1].label grows along the way, so that an error names the
 * place. Required keys go through member and throw when missing, while optional ones leave the
 * default of the result struct.
 */
#include "basin/storm_results.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "basin/errors.h"

namespace kavri::basin {
namespace {

using nlohmann::json;

// Reads one results file, naming the key of any fault.
class Reader {
  public:
    explicit Reader(std::string path) : path_(std::move(path)) {}

    // Marked noreturn because the accessors rely on it: the code after a failed check must not be
    // reached.
    [[noreturn]] void fail(const std::string& where, const std::string& what) const {
        throw BasinError(path_ + ": " + where + " " + what);
    }
    // The key is tested first because operator[] on a const json object must not be given a
    // missing key. The reference returned points into the parsed tree and lives no longer than
    // root in read.
    const json& member(const json& object, const std::string& key, const std::string& where) const {
        if (!object.is_object() || !object.contains(key)) {
            fail(where, "has no \"" + key + "\"");
        }
        return object[key];
    }
    // Takes integers as well as decimals, so 5 is read as 5.0; a number written as a string is
    // refused.
    double number(const json& value, const std::string& where) const {
        if (!value.is_number() || !std::isfinite(value.get<double>())) {
            fail(where, "is not a number");
        }
        return value.get<double>();
    }
    // An absent key and a null mean the same, no value. Anything else must be a number, or it
    // throws as a required one would.
    std::optional<double> optionalNumber(const json& object, const std::string& key,
                                         const std::string& where) const {
        if (!object.contains(key) || object[key].is_null()) {
            return std::nullopt;
        }
        return number(object[key], where + "." + key);
    }
    std::string text(const json& value, const std::string& where) const {
        if (!value.is_string()) {
            fail(where, "is not a text");
        }
        return value.get<std::string>();
    }
    const json& array(const json& value, const std::string& where) const {
        if (!value.is_array()) {
            fail(where, "is not a list");
        }
        return value;
    }
    // One bad entry fails the whole list; a null is not skipped, as that would shift the later
    // values to a wrong position.
    std::vector<double> numbers(const json& value, const std::string& where) const {
        std::vector<double> out;
        for (const json& v : array(value, where)) {
            out.push_back(number(v, where));
        }
        return out;
    }
    PlanePoint point(const json& value, const std::string& where) const {
        const std::vector<double> xy = numbers(value, where);
        if (xy.size() != 2) {
            fail(where, "is not a point [x, y]");
        }
        return {xy[0], xy[1]};
    }

    // The label, area and both semi-axes are required. Without depths the list stays empty, and
    // without an area in the basin the optional stays unset.
    IsohyetResult isohyet(const json& j, const std::string& where) const {
        IsohyetResult i;
        i.label = text(member(j, "label", where), where + ".label");
        i.areaSquareMiles = number(member(j, "areaSquareMiles", where), where + ".areaSquareMiles");
        i.semiMajorMiles = number(member(j, "semiMajorMiles", where), where + ".semiMajorMiles");
        i.semiMinorMiles = number(member(j, "semiMinorMiles", where), where + ".semiMinorMiles");
        i.areaInBasinSquareMiles = optionalNumber(j, "areaInBasinSquareMiles", where);
        if (j.contains("depthsInches") && !j["depthsInches"].is_null()) {
            i.depthsInches = numbers(j["depthsInches"], where + ".depthsInches");
        }
        return i;
    }

    StormResult storm(const json& j, const std::string& where) const {
        StormResult s;
        s.areaSquareMiles = number(member(j, "areaSquareMiles", where), where + ".areaSquareMiles");
        s.orientationDegrees =
            number(member(j, "orientationDegrees", where), where + ".orientationDegrees");
        s.centreMapUnits = point(member(j, "centreMapUnits", where), where + ".centreMapUnits");
        // A value of another type is passed over here instead of refused: peakPeriods then stays 0
        // and stormAreaIsohyet empty.
        if (j.contains("peakPeriods") && j["peakPeriods"].is_number_integer()) {
            s.peakPeriods = j["peakPeriods"].get<int>();
        }
        if (j.contains("stormAreaIsohyet") && j["stormAreaIsohyet"].is_string()) {
            s.stormAreaIsohyet = j["stormAreaIsohyet"].get<std::string>();
        }
        const json& rows = array(member(j, "isohyets", where), where + ".isohyets");
        // Counted by index so that an error can name the row, as in isohyets[3].
        for (std::size_t k = 0; k < rows.size(); ++k) {
            s.isohyets.push_back(isohyet(rows[k], where + ".isohyets[" + std::to_string(k) + "]"));
        }
        // The storm-area row ("+") where the file has it: the storm area's own ellipse.
        if (j.contains("stormAreaRow") && j["stormAreaRow"].is_object()) {
            // Appended after the listed isohyets, so it is the last row when present.
            s.isohyets.push_back(isohyet(j["stormAreaRow"], where + ".stormAreaRow"));
        }
        if (j.contains("averageDepthsInches") && !j["averageDepthsInches"].is_null()) {
            s.averageDepthsInches =
                numbers(j["averageDepthsInches"], where + ".averageDepthsInches");
        }
        s.peakSumInches = optionalNumber(j, "peakSumInches", where);
        return s;
    }

    // The name and the computed flag are required; comments, area, boundary and storm may be
    // absent or null. The deck number comes from the caller because it stands one level up in the
    // file.
    BasinResult basin(const json& j, int deck, const std::string& where) const {
        BasinResult b;
        b.deck = deck;
        b.name = text(member(j, "name", where), where + ".name");
        // Strips blanks at both ends, so " AB  " becomes "AB". A name of blanks only gives npos,
        // which substr would answer with an exception, hence the separate case.
        const std::size_t first = b.name.find_first_not_of(' ');
        b.name = first == std::string::npos ? "" : b.name.substr(first);
        while (!b.name.empty() && b.name.back() == ' ') {
            b.name.pop_back();
        }
        const json& computed = member(j, "computed", where);
        if (!computed.is_boolean()) {
            fail(where + ".computed", "is not true or false");
        }
        b.computed = computed.get<bool>();
        if (j.contains("comments") && !j["comments"].is_null()) {
            // Each comment is an object whose "text" is required; the order of the file is kept.
            for (const json& c : array(j["comments"], where + ".comments")) {
                b.comments.push_back(
                    text(member(c, "text", where + ".comments"), where + ".comments"));
            }
        }
        b.areaSquareMiles = optionalNumber(j, "areaSquareMiles", where);
        // The points and their scale go together: a boundary without a scale is an error, while
        // without a boundary the scale keeps its default of 1.
        if (j.contains("boundary") && !j["boundary"].is_null()) {
            const json& boundary = j["boundary"];
            const std::string at = where + ".boundary";
            PlaneRing ring;
            for (const json& p :
                 array(member(boundary, "pointsMapUnits", at), at + ".pointsMapUnits")) {
                ring.push_back(point(p, at + ".pointsMapUnits"));
            }
            b.boundaryMapUnits = ring;
            b.scaleMilesPerMapUnit =
                number(member(boundary, "scaleMilesPerMapUnit", at), at + ".scaleMilesPerMapUnit");
        }
        if (j.contains("storm") && !j["storm"].is_null()) {
            b.storm = storm(j["storm"], where + ".storm");
        }
        return b;
    }

    // Checks the file from the outside in: readable, valid JSON, the right format, a known
    // version, and only then the decks.
    std::vector<BasinResult> read() const {
        std::ifstream in(path_, std::ios::binary);
        if (!in) {
            throw BasinError(path_ + ": cannot be read");
        }
        // With exceptions turned off, a syntax error gives a discarded value, which is reported
        // below as a BasinError with the path.
        const json root = json::parse(in, nullptr, false);
        if (root.is_discarded()) {
            throw BasinError(path_ + ": is not a JSON file");
        }
        // The object test must come first, since value throws on anything else. A missing "format"
        // yields null, which differs from the string and fails in the same way.
        if (!root.is_object() || root.value("format", json()) != "kavri-results") {
            throw BasinError(path_ +
                             ": is not a kavri results file (no \"format\": \"kavri-results\")");
        }
        // Version 2 only adds keys (the subbasins) to version 1.
        const json version = root.value("formatVersion", json());
        // A missing version is null and equals neither number, so it is refused too.
        if (version != 1 && version != 2) {
            throw BasinError(path_ + ": is a results file of a format version other than 1 or 2");
        }
        std::vector<BasinResult> out;
        const json& decks = array(member(root, "decks", "the file"), "decks");
        for (std::size_t d = 0; d < decks.size(); ++d) {
            const std::string where = "decks[" + std::to_string(d) + "]";
            // A deck without an integer "number" is numbered by its position from 1: decks[2]
            // becomes deck 3.
            int number = static_cast<int>(d) + 1;
            if (decks[d].contains("number") && decks[d]["number"].is_number_integer()) {
                number = decks[d]["number"].get<int>();
            }
            const json& basins = array(member(decks[d], "basins", where), where + ".basins");
            for (std::size_t b = 0; b < basins.size(); ++b) {
                out.push_back(
                    basin(basins[b], number, where + ".basins[" + std::to_string(b) + "]"));
            }
        }
        return out;
    }

  private:
    std::string path_;
};

}  // namespace

std::vector<BasinResult> readStormResults(const std::string& path) {
    return Reader(path).read();
}

}  // namespace kavri::basin
