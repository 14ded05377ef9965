// The run as one self-contained HTML page: the run's metadata, a section
// per basin with its figures inline as SVG and the tables of its storm,
// isohyets and hyetograph, links between the sections, print styles. It
// loads nothing from outside.
#pragma once

#include <string>
#include <vector>

#include "figures/basin_figures.h"
#include "figures/results.h"

namespace kavri::figures {

struct BasinPage {
    const Basin* basin = nullptr;
    std::string stem;  // unique and safe: the section's id and the figures' id prefix
    std::vector<NamedFigure> figures;
    std::vector<std::string> notes;
};

std::string htmlReport(const Results& results, const std::vector<BasinPage>& basins,
                       const std::string& resultsName);

}  // namespace kavri::figures
