// The results file's reader and everything drawn from it, on arbitrary
// bytes: a text the reader refuses must give a reason; one it accepts is
// drawn into every figure, each as SVG, and into the HTML page, and no text
// of the file may reach them unescaped.
#include <cstdint>
#include <string>
#include <vector>

#include "figures/basin_figures.h"
#include "figures/file_names.h"
#include "figures/html_report.h"
#include "figures/results.h"
#include "figures/svg_writer.h"
#include "figures/text_metrics.h"
#include "fuzz/targets.h"

namespace kavri::fuzz {

namespace {

int drawResults(const std::string& text) {
    figures::Results results;
    try {
        results = figures::parseResults(text);
    } catch (const figures::ResultsError& e) {
        require(std::string(e.what()).size() > 0, "a refusal without a reason");
        return 0;
    }
    std::vector<std::string> names;
    for (const figures::Basin& b : results.basins) {
        names.push_back(b.name);
    }
    const std::vector<std::string> stems = figures::fileStems(names);
    std::vector<figures::BasinPage> pages;
    for (std::size_t i = 0; i < results.basins.size(); ++i) {
        figures::BasinPage page{&results.basins[i], stems[i], {}, {}};
        if (page.basin->computed) {
            page.figures = figures::basinFigures(*page.basin, page.notes);
        }
        for (const figures::NamedFigure& f : page.figures) {
            const std::string svg = figures::svgDocument(f.scene, stems[i] + "-");
            require(svg.find("<script") == std::string::npos, "markup of the file in an SVG");
        }
        pages.push_back(std::move(page));
    }
    const std::string html = figures::htmlReport(results, pages, "fuzz.json");
    require(html.find("<script") == std::string::npos, "markup of the file in the page");
    return 0;
}

}  // namespace

int runResults(const uint8_t* data, std::size_t size) {
    const int status = drawResults(std::string(reinterpret_cast<const char*>(data), size));
    // Each input from fresh font caches, and none left for the leak check.
    figures::releaseFonts();
    return status;
}

}  // namespace kavri::fuzz
