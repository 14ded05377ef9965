/*
 * Runs a fixed table of figure makers over one basin and collects the scenes they return. A maker
 * without the data it needs returns nothing and gives its reason, which becomes a note for the
 * caller. When the basin has warnings, each finished scene gets a line pointing to the report.
 */
#include "figures/basin_figures.h"

#include "figures/figure_style.h"
#include "figures/plot_frame.h"
#include "figures/warning_text.h"

namespace kavri::figures {

namespace {

// A line below the figure that tells of the basin's warnings.
void addWarningNote(Scene& scene, std::size_t warnings) {
    // The page grows first, so the note lands in the new strip: a height of 500 becomes 520, with
    // the text at 510.
    scene.height += 20;
    Text t = label(warningCount(warnings) + ": see the report", {30, scene.height - 10},
                   style::kLabelSize, Anchor::kStart, true);
    t.colour = style::kStorm;
    t.cls = "warning-note";
    scene.add(t);
}

}  // namespace

std::vector<NamedFigure> basinFigures(const Basin& basin, std::vector<std::string>& notes) {
    using Maker = std::optional<Scene> (*)(const Basin&, std::string&);
    static constexpr struct {
        const char* kind;
        Maker make;
    } kFigures[] = {{"map", mapFigure},
                    {"hyetograph", hyetographFigure},
                    {"dad", depthAreaDurationFigure},
                    {"search", searchFigure},
                    {"subbasins", subbasinHyetographFigure}};
    std::vector<NamedFigure> out;
    for (const auto& f : kFigures) {
        // Having no subbasins is ordinary, so it is passed over without a note.
        if (f.make == subbasinHyetographFigure && basin.subbasins.empty()) {
            continue;
        }
        std::string missing;
        if (std::optional<Scene> scene = f.make(basin, missing)) {
            if (!basin.warnings.empty()) {
                addWarningNote(*scene, basin.warnings.size());
            }
            out.push_back({f.kind, std::move(*scene)});
        } else {
            notes.push_back(std::string("no ") + f.kind + " figure: " + missing);
        }
    }
    return out;
}

}  // namespace kavri::figures
