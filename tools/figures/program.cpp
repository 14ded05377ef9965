/*
 * Carries out one run of the command, from its arguments to the files on disk. runFigures settles
 * usage errors, help and version, and run does the rest in stages: read the results, choose the
 * basins, read a grid if one is given, build every page in memory, then write. Trouble with the
 * input files or the output directory stops the run, while a figure that cannot be written is
 * reported and the others still go ahead. Basins are passed along as pointers into the Results
 * that run holds, so that object must stay in place and unchanged until the report is written.
 */
#include "figures/program.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "figures/arguments.h"
#include "figures/basin_choice.h"
#include "figures/basin_figures.h"
#include "figures/cairo_render.h"
#include "figures/file_names.h"
#include "figures/html_report.h"
#include "figures/output_file.h"
#include "figures/results.h"
#include "figures/svg_writer.h"
#include "figures/total_grid.h"
#include "platform/make_directories.h"

namespace kavri::figures {

namespace {

constexpr const char* kName = "kavri-figures";
constexpr const char* kVersion = "0.1";

// The pointers refer to elements of r.basins. Without a name every basin is taken, and the list
// may be empty; with one, all basins of that name are.
std::vector<const Basin*> chosenBasins(const Results& r, const Arguments& a) {
    std::vector<const Basin*> out;
    for (const Basin& b : r.basins) {
        if (!a.basin || b.name == *a.basin) {
            out.push_back(&b);
        }
    }
    // An unknown name is thrown as a ResultsError, so that run reports it in the same way as an
    // unreadable file.
    if (a.basin && out.empty()) {
        std::vector<std::string> names;
        for (const Basin& b : r.basins) {
            names.push_back(b.name);
        }
        throw ResultsError(noBasinNamed(*a.basin, names));
    }
    return out;
}

// The basin a grid file was made for: the one it names, else the first
// computed one.
const Basin* gridBasin(const std::vector<const Basin*>& basins, const TotalGrid& g) {
    // The search covers the chosen basins alone: a grid naming a basin that was left out by the
    // arguments finds none, and run stops with status 1.
    for (const Basin* b : basins) {
        if (b->computed && (g.basinName.empty() || b->name == g.basinName)) {
            return b;
        }
    }
    return nullptr;
}

// The grid's figure beside the basin's map (after it).
void addGridFigure(BasinPage& page, const TotalGrid& g) {
    std::string missing;
    // No scene means the figure could not be drawn; the reason left in missing becomes a note on
    // the page and the other figures stay.
    std::optional<Scene> scene = totalGridFigure(*page.basin, g, missing);
    if (!scene) {
        page.notes.push_back("no grid figure: " + missing);
        return;
    }
    auto at = std::find_if(page.figures.begin(), page.figures.end(),
                           [](const NamedFigure& f) { return f.kind == "map"; });
    // Figures of kinds map, then others, become map, grid, then others; without a map the grid
    // goes first.
    page.figures.insert(at == page.figures.end() ? page.figures.begin() : at + 1,
                        NamedFigure{"grid", std::move(*scene)});
}

// The total computed from the basin's storm, beside its map; a note when
// it cannot be.
void addComputedGridFigure(BasinPage& page, std::optional<double> cell) {
    try {
        addGridFigure(page, computedTotalGrid(*page.basin, cell));
    } catch (const GridError& e) {
        page.notes.push_back(e.what());
    }
}

// Writes one figure in each asked format; the paths go to `out`.
void writeFigure(const Arguments& a, const std::filesystem::path& dir, const std::string& stem,
                 const NamedFigure& f, std::ostream& out) {
    // Directory out, stem a and kind map give out/a-map, to which each format adds its ending.
    const std::string base = (dir / (stem + "-" + f.kind)).string();
    if (a.svg) {
        writeWholeFile(base + ".svg", svgDocument(f.scene, stem + "-" + f.kind + "-"));
        // Printed after the write has returned, so a write that throws leaves its path unlisted.
        out << base << ".svg\n";
    }
    const auto viaCairo = [&](const std::string& path, bool png) {
        OutputFile file(path);
        const ByteSink sink = [&](const unsigned char* data, unsigned int length) {
            return file.write(data, length);
        };
        if (png) {
            writePng(f.scene, a.pngWidth, sink);
        } else {
            writePdf(f.scene, sink);
        }
        // An exception from the drawing skips this call, so a figure that failed midway is not
        // committed.
        file.commit();
        out << path << "\n";
    };
    if (a.pdf) {
        viaCairo(base + ".pdf", false);
    }
    if (a.png) {
        viaCairo(base + ".png", true);
    }
}

int run(const Arguments& a, std::ostream& out, std::ostream& err) {
    Results results;
    std::vector<const Basin*> basins;
    try {
        results = readResults(a.results);
        // From here on basins points into results.
        basins = chosenBasins(results, a);
    } catch (const ResultsError& e) {
        err << kName << ": " << a.results << ": " << e.what() << "\n";
        return 1;
    }
    std::optional<TotalGrid> grid;
    const Basin* gridFor = nullptr;
    if (a.grid) {
        try {
            grid = readTotalGrid(*a.grid);
        } catch (const GridError& e) {
            err << kName << ": " << e.what() << "\n";
            return 1;
        }
        // Settled before any figure is built, so a grid that fits no chosen basin ends the run
        // with nothing written.
        gridFor = gridBasin(basins, *grid);
        if (gridFor == nullptr) {
            err << kName << ": " << *a.grid << ": no computed basin "
                << (grid->basinName.empty() ? "to show it with" : "named " + grid->basinName)
                << "\n";
            return 1;
        }
    }
    std::vector<std::string> names;
    for (const Basin* b : basins) {
        names.push_back(b->name);
    }
    // The stems are made from all the names in one call and matched to the basins by position.
    const std::vector<std::string> stems = fileStems(names);
    std::vector<BasinPage> pages;
    std::size_t computed = 0;
    for (std::size_t i = 0; i < basins.size(); ++i) {
        BasinPage page{basins[i], stems[i], {}, {}};
        if (basins[i]->computed) {
            ++computed;
            page.figures = basinFigures(*basins[i], page.notes);
            // The grid that was read takes precedence for its basin; any other computed basin can
            // still have one computed from its storm.
            if (basins[i] == gridFor) {
                addGridFigure(page, *grid);
            } else if (a.computeGrid) {
                addComputedGridFigure(page, a.gridCell);
            }
        } else {
            page.notes.push_back("not computed: no figures");
        }
        // The notes go to the error stream here and also stay on the page, which is handed to the
        // report.
        for (const std::string& n : page.notes) {
            err << kName << ": " << basins[i]->name << ": " << n << "\n";
        }
        pages.push_back(std::move(page));
    }
    // With a report asked for, the run goes on even when no basin was computed, since the pages
    // still carry their notes.
    if (computed == 0 && !a.html) {
        err << kName << ": " << a.results << ": "
            << (a.basin ? "basin '" + *a.basin + "' was not computed" : "no computed basin")
            << "; nothing written\n";
        return 1;
    }
    // Plain names for the working directory.
    const std::filesystem::path dir(a.outputDir == "." ? "" : a.outputDir);
    int status = 0;
    // For the working directory the path is empty: there is nothing to make, and the listed paths
    // have no leading "./".
    if (!dir.empty()) {
        if (const std::error_code e = makeDirectories(dir)) {
            err << kName << ": cannot make the directory " << a.outputDir << ": " << e.message()
                << "\n";
            return 1;
        }
    }
    for (const BasinPage& p : pages) {
        for (const NamedFigure& f : p.figures) {
            // Caught figure by figure: one failure sets the exit status to 1 and the loop moves
            // on. Formats of that figure still to come are skipped.
            try {
                writeFigure(a, dir, p.stem, f, out);
            } catch (const std::exception& e) {
                err << kName << ": " << e.what() << "\n";
                status = 1;
            }
        }
    }
    if (a.html) {
        const std::string path = (dir / "report.html").string();
        try {
            writeWholeFile(path, htmlReport(results, pages, a.results));
            out << path << "\n";
        } catch (const std::exception& e) {
            err << kName << ": " << e.what() << "\n";
            status = 1;
        }
    }
    return status;
}

}  // namespace

int runFigures(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Arguments a;
    try {
        // The usage text follows the message, and status 2 tells a wrong command line from a
        // failed run.
        a = parseArguments(args);
    } catch (const std::invalid_argument& e) {
        err << kName << ": " << e.what() << "\n" << kUsage;
        return 2;
    }
    // Help is looked at before version, and both return before any file is read.
    if (a.help) {
        out << kUsage;
        return 0;
    }
    if (a.version) {
        out << kName << " " << kVersion << "\n";
        return 0;
    }
    return run(a, out, err);
}

}  // namespace kavri::figures
