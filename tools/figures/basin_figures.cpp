/*
 * Runs a fixed table of figure makers over one basin, collecting the scenes they return and
 * turning each refusal into a note. The table's order is the order of the result, and its kind
 * strings name the figures in both lists.
 */
#include "figures/basin_figures.h"

namespace kavri::figures {

std::vector<NamedFigure> basinFigures(const Basin& basin, std::vector<std::string>& notes) {
    using Maker = std::optional<Scene> (*)(const Basin&, std::string&);
    static constexpr struct {
        const char* kind;
        Maker make;
    } kFigures[] = {{"map", mapFigure},
                    {"hyetograph", hyetographFigure},
                    {"dad", depthAreaDurationFigure},
                    {"search", searchFigure}};
    std::vector<NamedFigure> out;
    for (const auto& f : kFigures) {
        // Fresh for each maker, so that one figure's reason cannot turn up in another's note.
        std::string missing;
        if (std::optional<Scene> scene = f.make(basin, missing)) {
            out.push_back({f.kind, std::move(*scene)});
        } else {
            notes.push_back(std::string("no ") + f.kind + " figure: " + missing);
        }
    }
    return out;
}

}  // namespace kavri::figures
