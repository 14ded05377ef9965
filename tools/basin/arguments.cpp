/*
 * Turns the words after a kavri-basin command into an options struct, and holds the usage and help
 * texts. Each parser walks the words once with a Words cursor, trying the options in turn and
 * taking what is left as the positional file. Checks on combinations come after the walk, so
 * options that depend on each other may stand in any order. A command line that fails a check ends
 * in a UsageError, not in a half-filled struct.
 */
#include "basin/arguments.h"

#include <charconv>
#include <cmath>

#include "basin/errors.h"

namespace kavri::basin {

// The usage lines stand here and again at the top of each command's help, so a changed option has
// to be edited in both. The limit of 100 points is also written out in the help and in an error
// message, apart from kMaxBoundaryPoints.
const char* const kUsage =
    "Usage: kavri-basin cards LAYER [--layer NAME] [--feature FID | --where \"NAME='Creek'\"]\n"
    "                         [--name NAME] [--points N] [-o FILE]\n"
    "                         [--centre LON,LAT | --centre-xy X,Y] [--assign-crs CRS]\n"
    "                         [--subbasins LAYER [--subbasin-layer NAME] [--subbasin-name FIELD]]\n"
    "       kavri-basin isohyets RESULTS.json -o OUT.gpkg|OUT.geojson [--basin NAME]\n"
    "                            [--overwrite | --update]\n"
    "       kavri-basin grid RESULTS.json -o OUT.nc|OUT.tif [--cell SIZE] [--crs CRS]\n"
    "                        [--basin NAME] [--margin DIST] [--units in|mm]\n";

const char* const kCardsHelp =
    "Usage: kavri-basin cards LAYER [--layer NAME] [--feature FID | --where \"NAME='Creek'\"]\n"
    "                         [--name NAME] [--points N] [-o FILE]\n"
    "                         [--centre LON,LAT | --centre-xy X,Y] [--assign-crs CRS]\n"
    "                         [--subbasins LAYER [--subbasin-layer NAME] [--subbasin-name FIELD]]\n"
    "Boundary cards (BN, BS, BX, BY, the GEO comment cards and the storm centre's SC\n"
    "card) of one polygon of a GIS layer, to standard output or FILE.\n"
    "  --layer NAME     the layer of a file of several\n"
    "  --feature FID    the feature of that FID\n"
    "  --where SQL      the one feature the attribute filter matches\n"
    "  --name NAME      the basin's name on the BN card (default: the feature's NAME)\n"
    "  --points N       at most N points on the cards, 3 to 100 (default 100)\n"
    "  -o, --output FILE  the cards to FILE, written whole or not at all\n"
    "  --centre LON,LAT the storm centre in degrees (default: the basin's centroid,\n"
    "                   or a point inside when the centroid lies outside)\n"
    "  --centre-xy X,Y  the storm centre in the layer's own coordinates\n"
    "  --assign-crs CRS the layer's coordinate system, for a layer without one or\n"
    "                   with the wrong one (EPSG:n, WKT or a PROJ definition)\n"
    "  --subbasins LAYER  SB, SX and SY cards of the subbasins of LAYER; the basin\n"
    "                   is their union unless LAYER is given first\n"
    "  --subbasin-layer NAME  the layer of a file of several\n"
    "  --subbasin-name FIELD  the field holding each subbasin's name\n";

const char* const kIsohyetsHelp =
    "Usage: kavri-basin isohyets RESULTS.json -o OUT.gpkg|OUT.geojson [--basin NAME]\n"
    "                            [--overwrite | --update]\n"
    "The storms of a kavri results file as GIS layers: isohyets, storm_centre and\n"
    "basin_outline, in the coordinate system of the basins' layers.\n"
    "  -o, --output OUT  a GeoPackage (.gpkg) or a GeoJSON file (.geojson)\n"
    "  --basin NAME     only the basins of that name\n"
    "  --overwrite      replace OUT when it exists\n"
    "  --update         keep every other layer and table of the GeoPackage OUT and\n"
    "                   replace only the layers written\n";

const char* const kGridHelp =
    "Usage: kavri-basin grid RESULTS.json -o OUT.nc|OUT.tif [--cell SIZE] [--crs CRS]\n"
    "                        [--basin NAME] [--margin DIST] [--units in|mm]\n"
    "The placed storm of a basin as a grid of depths: netCDF-CF, or GeoTIFF files\n"
    "(see kavri-basin(1)).\n";

namespace {

// Walks "--key value" and "--key=value" options and the positional words.
class Words {
  public:
    // Keeps a reference, so the vector must outlive the cursor.
    explicit Words(const std::vector<std::string>& args) : args_(args) {}
    bool more() const { return at_ < args_.size(); }
    // peek, option and take index args_ unchecked, so they may be called only while more() holds.
    const std::string& peek() const { return args_[at_]; }
    // The option's value, from "--key=value" or the next word.
    bool option(const std::string& key, std::string& value) {
        // Takes the option and moves past it, or returns false and changes nothing. "--name X"
        // moves two words and "--name=X" one. The next word is the value even when it starts with
        // a dash, and "--name=" gives an empty value.
        const std::string& word = args_[at_];
        if (word == key) {
            if (at_ + 1 >= args_.size()) {
                throw UsageError(key + " needs a value");
            }
            value = args_[at_ + 1];
            at_ += 2;
            return true;
        }
        // The "=" is part of the match: without it "--centre" would also catch "--centre-xy=1,2".
        if (word.rfind(key + "=", 0) == 0) {
            value = word.substr(key.size() + 1);
            ++at_;
            return true;
        }
        return false;
    }
    std::string take() { return args_[at_++]; }

  private:
    const std::vector<std::string>& args_;
    std::size_t at_ = 0;
};

long long wholeNumber(const std::string& text, const std::string& what) {
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text: "12x" stops before the x and is refused, as are "+5",
    // an empty text and a number too large for long long. A leading minus is accepted.
    if (error != std::errc() || end != text.data() + text.size()) {
        throw UsageError(what + " must be a whole number, not '" + text + "'");
    }
    return value;
}

// "X,Y": two finite numbers.
PlanePoint pointOption(const std::string& text, const std::string& what) {
    const std::size_t comma = text.find(',');
    double values[2] = {0.0, 0.0};
    // Without a comma the first part is the whole text and the second is empty, and the first pass
    // of the loop refuses it. "1,2,3" fails on its second part "2,3", and "1, 2" on the blank,
    // which from_chars does not skip.
    const std::string parts[2] = {text.substr(0, comma),
                                  comma == std::string::npos ? "" : text.substr(comma + 1)};
    for (int i = 0; i < 2; ++i) {
        const char* begin = parts[i].data();
        const auto [end, error] = std::from_chars(begin, begin + parts[i].size(), values[i]);
        // from_chars also reads "inf" and "nan", so finiteness is tested separately.
        if (comma == std::string::npos || parts[i].empty() || error != std::errc() ||
            end != begin + parts[i].size() || !std::isfinite(values[i])) {
            throw UsageError(what + " must be two numbers with a comma between them, not '" + text +
                             "'");
        }
    }
    return {values[0], values[1]};
}

void stormCentre(CardsOptions& o, const std::string& value, bool inLayerCrs) {
    // Both spellings fill the same centre, so a second one of either kind is refused, whereas a
    // repeated "--name" just replaces the first.
    if (o.centre) {
        throw UsageError("more than one storm centre given (--centre, --centre-xy)");
    }
    o.centre = pointOption(value, inLayerCrs ? "--centre-xy" : "--centre");
    o.centreInLayerCrs = inLayerCrs;
}

void positional(Words& words, std::string& into, const std::string& what) {
    const std::string word = words.take();
    // The options have been tried by now, so a longer word with a leading dash is one the command
    // does not know. A lone "-" passes as a file name.
    if (word.size() > 1 && word[0] == '-') {
        throw UsageError("unknown option " + word);
    }
    if (!into.empty()) {
        throw UsageError("more than one " + what + ": " + into + " and " + word);
    }
    into = word;
}

}  // namespace

CardsOptions parseCardsOptions(const std::vector<std::string>& args) {
    CardsOptions o;
    // Gathered apart and copied to o only when --subbasins gave a path, so that o.subbasins is set
    // exactly when there is a layer to read.
    SourceQuery subbasins;
    Words words(args);
    std::string value;
    // The first option that matches ends the chain, which matters because a match has moved the
    // cursor, perhaps past the last word. The first branch has no body since option() has already
    // stored the value.
    while (words.more()) {
        // The options that only take their value.
        if (words.option("--layer", o.source.layer) || words.option("--name", o.name) ||
            words.option("-o", o.output) || words.option("--output", o.output) ||
            words.option("--subbasins", subbasins.path) ||
            words.option("--subbasin-layer", subbasins.layer) ||
            words.option("--subbasin-name", subbasins.nameField)) {
        } else if (words.option("--feature", value)) {
            o.source.feature = wholeNumber(value, "--feature");
        } else if (words.option("--where", value)) {
            o.source.where = value;
        } else if (words.option("--centre", value)) {
            stormCentre(o, value, false);
        } else if (words.option("--centre-xy", value)) {
            stormCentre(o, value, true);
        } else if (words.option("--assign-crs", o.source.assignedCrs)) {
            // "--assign-crs=" gets through option() with an empty value, so it is refused here.
            if (o.source.assignedCrs.empty()) {
                throw UsageError("--assign-crs needs a coordinate system (EPSG:n, WKT, ...)");
            }
        } else if (words.option("--points", value)) {
            const long long n = wholeNumber(value, "--points");
            // Compared as a signed number before the cast, which would turn -1 into a huge size.
            if (n < 3 || n > static_cast<long long>(kMaxBoundaryPoints)) {
                throw UsageError("--points must be 3 to 100, not " + value);
            }
            o.points = static_cast<std::size_t>(n);
        } else {
            positional(words, o.source.path, "LAYER");
        }
    }
    if (!subbasins.path.empty()) {
        // Copied after the walk, as --assign-crs may follow --subbasins; one coordinate system
        // serves both layers.
        subbasins.assignedCrs = o.source.assignedCrs;
        o.subbasins = subbasins;
    } else if (!subbasins.layer.empty() || !subbasins.nameField.empty()) {
        throw UsageError("--subbasin-layer and --subbasin-name need --subbasins LAYER");
    }
    if (o.source.path.empty() && !o.subbasins) {
        throw UsageError("cards: no LAYER given");
    }
    if (o.source.feature && o.source.where) {
        throw UsageError("--feature and --where exclude each other");
    }
    return o;
}

IsohyetsOptions parseIsohyetsOptions(const std::vector<std::string>& args) {
    IsohyetsOptions o;
    Words words(args);
    std::string value;
    // "--overwrite" and "--update" take no value and are compared whole, so "--update=x" goes on
    // to positional() and is refused as unknown. An empty "--basin=" still sets o.basin, to an
    // empty name.
    while (words.more()) {
        if (words.option("-o", o.output) || words.option("--output", o.output)) {
        } else if (words.option("--basin", value)) {
            o.basin = value;
        } else if (words.peek() == "--overwrite" || words.peek() == "--update") {
            (words.take() == "--overwrite" ? o.overwrite : o.update) = true;
        } else {
            positional(words, o.results, "RESULTS");
        }
    }
    if (o.results.empty()) {
        throw UsageError("isohyets: no RESULTS file given");
    }
    // An empty string stands for not given, so "-o=" is reported like a missing -o.
    if (o.output.empty()) {
        throw UsageError("isohyets: no output given (-o OUT.gpkg or -o OUT.geojson)");
    }
    if (o.overwrite && o.update) {
        throw UsageError("--overwrite and --update exclude each other");
    }
    return o;
}

}  // namespace kavri::basin
