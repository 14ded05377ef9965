// The marks of the basin map beside the isohyets: the storm centre, the
// orientation line, the north arrow, the scale bar, the legend and the
// isohyet labels, placed so that no two overlap. Each mark adds the page
// rectangle it covers to `taken`.
#pragma once

#include <string>
#include <vector>

#include "figures/scene.h"

namespace kavri::figures {

struct Frame;

void drawCentre(Scene& scene, Point centre, std::vector<Rect>& taken);
void drawOrientation(Scene& scene, const Frame& frame, Point centre, double orientationDegrees,
                     std::vector<Rect>& taken);
void drawNorthArrow(Scene& scene, const Rect& area, std::vector<Rect>& taken);
// pointsPerMile: the map's scale; viewMiles: the view's width in miles.
void drawScaleBar(Scene& scene, const Rect& area, double pointsPerMile, double viewMiles,
                  std::vector<Rect>& taken);

// An isohyet waiting for its label: the full text, the letter alone as the
// fallback, and its outline on the page.
struct PendingLabel {
    std::string letter;
    std::string text;
    std::vector<Point> outline;
};

// Each label on its isohyet's line, where it fits inside the area and
// clear of the others; the letter alone where the full text does not fit.
// Returns the letters of those with no room for either.
std::vector<std::string> placeIsohyetLabels(Scene& scene, const Rect& area,
                                            const std::vector<PendingLabel>& pending,
                                            std::vector<Rect>& taken);

enum class LegendMark { kBasin, kIsohyet, kStormArea, kCentre, kOrientation };

struct LegendEntry {
    LegendMark mark;
    std::string text;
};

std::vector<LegendEntry> mapLegend(const std::string& stormAreaIsohyet);
void drawLegendEntry(Scene& scene, const LegendEntry& entry, Point at);

}  // namespace kavri::figures
