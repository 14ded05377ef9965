/*
 * Turns the words after the grid command into GridOptions. Each pass of the loop takes one option
 * or the single results file, and the option helper moves the index past what it used. Whatever is
 * malformed, unknown or left out ends in a UsageError. Required words are checked only after the
 * loop, so their order is free.
 */
#include "basin/grid_arguments.h"

#include <cmath>
#include <cstdlib>

#include "basin/errors.h"

namespace kavri::basin {

namespace {

double positiveNumber(const std::string& text, const std::string& what, bool zeroAllowed) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The end pointer must reach the end of the text, so "5km" is refused, as are an empty text,
    // infinities and NaN.
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value) || value < 0.0 ||
        (!zeroAllowed && value == 0.0)) {
        throw UsageError(what + " must be a " + (zeroAllowed ? "non-negative" : "positive") +
                         " number, not '" + text + "'");
    }
    return value;
}

// "--key value" or "--key=value" at args[i]; advances i past it.
bool option(const std::vector<std::string>& args, std::size_t& i, const std::string& key,
            std::string& value) {
    const std::string& word = args[i];
    if (word == key) {
        // The next word is taken as the value even when it starts with a dash: "--margin -5" gets
        // as far as positiveNumber, which refuses it.
        if (i + 1 >= args.size()) throw UsageError(key + " needs a value");
        value = args[i + 1];
        i += 2;
        return true;
    }
    // Matches only at the start of the word and with the equals sign, so "--cells=5" is not read
    // as "--cell". "--cell=" gives an empty value.
    if (word.rfind(key + "=", 0) == 0) {
        value = word.substr(key.size() + 1);
        ++i;
        return true;
    }
    return false;
}

bool endsWith(const std::string& text, const std::string& end) {
    // The size test comes first because the subtraction below would wrap round for a text shorter
    // than the ending.
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

GridOptions parseGridOptions(const std::vector<std::string>& args) {
    GridOptions o;
    std::string value;
    // The loop has no increment of its own: every branch that goes on must have advanced i.
    for (std::size_t i = 0; i < args.size();) {
        if (option(args, i, "-o", o.output) || option(args, i, "--output", o.output)) {
        } else if (option(args, i, "--cell", value)) {
            o.cell = positiveNumber(value, "--cell", false);
        } else if (option(args, i, "--margin", value)) {
            o.margin = positiveNumber(value, "--margin", true);
        } else if (option(args, i, "--crs", value)) {
            o.crs = value;
        } else if (option(args, i, "--basin", value)) {
            o.basin = value;
        } else if (option(args, i, "--units", value)) {
            if (value == "in") {
                o.units = GridUnits::inches;
            } else if (value == "mm") {
                o.units = GridUnits::millimetres;
            } else {
                throw UsageError("--units must be in or mm, not '" + value + "'");
            }
        } else if (args[i].size() > 1 && args[i][0] == '-') {
            // A lone "-" is too short for this test and counts as the results file's name.
            throw UsageError("unknown option " + args[i]);
        } else if (!o.results.empty()) {
            throw UsageError("more than one results file: " + o.results + " and " + args[i]);
        } else {
            o.results = args[i++];
        }
    }
    if (o.results.empty()) throw UsageError("grid needs a results file");
    if (o.output.empty()) throw UsageError("grid needs -o OUT.nc or -o OUT.tif");
    // The comparison is case-sensitive, so "out.NC" is refused.
    if (!endsWith(o.output, ".nc") && !endsWith(o.output, ".tif") && !endsWith(o.output, ".tiff")) {
        throw UsageError("the grid's file must end in .nc (netCDF) or .tif (GeoTIFF), not " +
                         o.output);
    }
    return o;
}

}  // namespace kavri::basin
