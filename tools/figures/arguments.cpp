/*
 * Turns the argument list into an Arguments in one pass from left to right, starting from the
 * struct's defaults and letting a later option overwrite an earlier one. Texts that need reading
 * go to helpers that either return a usable value or throw std::invalid_argument with a message
 * naming the option. Checks that involve several options, or something left out, wait until the
 * loop has ended, so the order of the options does not matter to them.
 */
#include "figures/arguments.h"

#include <cmath>
#include <optional>
#include <stdexcept>

namespace kavri::figures {

const char* const kUsage =
    "usage: kavri-figures RESULTS.json [-o DIR] [--format svg,pdf,png] [--basin NAME]\n"
    "                     [--html] [--png-width PIXELS] [--grid FILE | --grid-cell SIZE|auto]\n"
    "Draws the map, hyetograph, depth-area-duration and search figures of each\n"
    "computed basin of a kavri results file; --html also writes DIR/report.html.\n";

namespace {

// The list replaces the default, so "png" alone turns svg off. An empty list or a stray comma is
// refused: "svg," yields "svg" and then an empty name.
void formats(const std::string& list, Arguments& a) {
    a.svg = a.pdf = a.png = false;
    std::size_t start = 0;
    while (start <= list.size()) {
        // With no comma left, find gives npos and the minimum becomes the list's end; start then
        // passes size() and the loop ends.
        const std::size_t comma = std::min(list.find(',', start), list.size());
        const std::string f = list.substr(start, comma - start);
        if (f == "svg") {
            a.svg = true;
        } else if (f == "pdf") {
            a.pdf = true;
        } else if (f == "png") {
            a.png = true;
        } else {
            throw std::invalid_argument("--format takes svg, pdf and png, not '" + f + "'");
        }
        start = comma + 1;
    }
}

// The whole of `text` as `read` takes it (a std::sto* call), or none.
template <typename Read>
auto whole(const std::string& text, Read read) -> std::optional<decltype(read(text, nullptr))> {
    std::size_t used = 0;
    try {
        const auto v = read(text, &used);
        // A partly read text is refused: "1600px" stops after 4 of its 6 characters. A number out
        // of range throws inside std::sto* and ends as none too.
        if (!text.empty() && used == text.size()) return v;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

int pixels(const std::string& text) {
    const auto v =
        whole(text, [](const std::string& t, std::size_t* n) { return std::stol(t, n); });
    // Checked while still a long, so that the cast to int below cannot change the value.
    if (!v || *v < kPngWidthLeast || *v > kPngWidthMost) {
        throw std::invalid_argument("--png-width takes a whole number from " +
                                    std::to_string(kPngWidthLeast) + " to " +
                                    std::to_string(kPngWidthMost) + ", not '" + text + "'");
    }
    return static_cast<int>(*v);
}

// Metres of a cell, or none for "auto".
std::optional<double> cellSize(const std::string& text) {
    if (text == "auto") return std::nullopt;
    const auto v =
        whole(text, [](const std::string& t, std::size_t* n) { return std::stod(t, n); });
    // std::stod also reads "inf" and "nan", which the finite test turns away.
    if (!v || !std::isfinite(*v) || !(*v > 0)) {
        throw std::invalid_argument("--grid-cell takes auto or a size in metres above 0, not '" +
                                    text + "'");
    }
    return *v;
}

}  // namespace

Arguments parseArguments(const std::vector<std::string>& args) {
    Arguments a;
    bool haveResults = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next argument and moves i past it, so the loop does not read it again; even
        // one that starts with '-' is taken as the value.
        const auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) {
                throw std::invalid_argument(arg + " needs a value");
            }
            return args[++i];
        };
        if (arg == "-h" || arg == "--help") {
            a.help = true;
        } else if (arg == "--version") {
            a.version = true;
        } else if (arg == "-o" || arg == "--output") {
            a.outputDir = value();
        } else if (arg == "--format") {
            formats(value(), a);
        } else if (arg == "--basin") {
            a.basin = value();
        } else if (arg == "--html") {
            a.html = true;
        } else if (arg == "--grid") {
            a.grid = value();
        } else if (arg == "--grid-cell") {
            a.gridCell = cellSize(value());
            // gridCell is empty for "auto" as well as without the option; this flag tells the two
            // apart.
            a.computeGrid = true;
        } else if (arg == "--png-width") {
            a.pngWidth = pixels(value());
        } else if (arg.size() > 1 && arg[0] == '-') {
            // A lone "-" fails the size test above and is taken as the results file.
            throw std::invalid_argument("unknown option " + arg);
        } else if (haveResults) {
            throw std::invalid_argument("one results file only, not also '" + arg + "'");
        } else {
            a.results = arg;
            haveResults = true;
        }
    }
    if (a.grid && a.computeGrid) {
        throw std::invalid_argument("--grid reads a grid file, --grid-cell computes one: not both");
    }
    if (!haveResults && !a.help && !a.version) {
        throw std::invalid_argument("no results file given");
    }
    if (a.outputDir.empty()) {
        throw std::invalid_argument("-o needs a directory");
    }
    return a;
}

}  // namespace kavri::figures
