#include "basin/arguments.h"

#include <charconv>

#include "basin/errors.h"

namespace kavri::basin {

const char* const kUsage =
    "Usage: kavri-basin cards LAYER [--layer NAME] [--feature FID | --where \"NAME='Creek'\"]\n"
    "                         [--name NAME] [--points N] [-o FILE]\n"
    "       kavri-basin isohyets RESULTS.json -o OUT.gpkg|OUT.geojson [--basin NAME]\n"
    "                            [--overwrite | --update]\n"
    "       kavri-basin grid RESULTS.json -o OUT.nc|OUT.tif [--cell SIZE] [--crs CRS]\n"
    "                        [--basin NAME] [--margin DIST] [--units in|mm]\n";

const char* const kCardsHelp =
    "Usage: kavri-basin cards LAYER [--layer NAME] [--feature FID | --where \"NAME='Creek'\"]\n"
    "                         [--name NAME] [--points N] [-o FILE]\n"
    "Boundary cards (BN, BS, BX, BY and the GEO comment cards) of one polygon of a\n"
    "GIS layer, to standard output or FILE.\n"
    "  --layer NAME     the layer of a file of several\n"
    "  --feature FID    the feature of that FID\n"
    "  --where SQL      the one feature the attribute filter matches\n"
    "  --name NAME      the basin's name on the BN card (default: the feature's NAME)\n"
    "  --points N       at most N points on the cards, 3 to 100 (default 100)\n"
    "  -o, --output FILE  the cards to FILE, written whole or not at all\n";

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
    explicit Words(const std::vector<std::string>& args) : args_(args) {}
    bool more() const { return at_ < args_.size(); }
    const std::string& peek() const { return args_[at_]; }
    // The option's value, from "--key=value" or the next word.
    bool option(const std::string& key, std::string& value) {
        const std::string& word = args_[at_];
        if (word == key) {
            if (at_ + 1 >= args_.size()) {
                throw UsageError(key + " needs a value");
            }
            value = args_[at_ + 1];
            at_ += 2;
            return true;
        }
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
    if (error != std::errc() || end != text.data() + text.size()) {
        throw UsageError(what + " must be a whole number, not '" + text + "'");
    }
    return value;
}

void positional(Words& words, std::string& into, const std::string& what) {
    const std::string word = words.take();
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
    Words words(args);
    std::string value;
    while (words.more()) {
        if (words.option("--layer", o.source.layer) || words.option("--name", o.name) ||
            words.option("-o", o.output) || words.option("--output", o.output)) {
        } else if (words.option("--feature", value)) {
            o.source.feature = wholeNumber(value, "--feature");
        } else if (words.option("--where", value)) {
            o.source.where = value;
        } else if (words.option("--points", value)) {
            const long long n = wholeNumber(value, "--points");
            if (n < 3 || n > static_cast<long long>(kMaxBoundaryPoints)) {
                throw UsageError("--points must be 3 to 100, not " + value);
            }
            o.points = static_cast<std::size_t>(n);
        } else {
            positional(words, o.source.path, "LAYER");
        }
    }
    if (o.source.path.empty()) {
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
    if (o.output.empty()) {
        throw UsageError("isohyets: no output given (-o OUT.gpkg or -o OUT.geojson)");
    }
    if (o.overwrite && o.update) {
        throw UsageError("--overwrite and --update exclude each other");
    }
    return o;
}

}  // namespace kavri::basin
