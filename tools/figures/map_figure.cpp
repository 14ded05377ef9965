// The basin map: the boundary to scale in miles, the placed isohyets
// clipped to a view a little larger than the basin, each labelled with its
// letter and 6-hour depth, the storm centre and orientation, a north arrow,
// a scale bar, and a side panel with the legend and the storm's figures;
// for a georeferenced basin also a graticule with its latitudes and
// longitudes, the coordinate systems and the storm centre on the earth.
#include <algorithm>
#include <cmath>

#include "figures/basin_figures.h"
#include "figures/earth_place.h"
#include "figures/ellipse_view.h"
#include "figures/figure_style.h"
#include "figures/graticule_marks.h"
#include "figures/label_list.h"
#include "figures/map_marks.h"
#include "figures/number_text.h"
#include "figures/plot_frame.h"
#include "figures/subbasin_marks.h"
#include "results/storm_area.h"

namespace kavri::figures {

namespace {

// These are page units. A map of the full 500 width ends at 570, which leaves 70 clear before the
// panel at 640.
constexpr double kMapLeft = 70;
constexpr double kMapTop = 64;
constexpr double kMapMaxWidth = 500;
constexpr double kMapMaxHeight = 520;
constexpr double kPanelLeft = 640;
// One point for every 2.5 degrees of the parameter angle. placeIsohyetLabels turns fractions of a
// turn into indexes of these points, so with 144 a quarter turn falls exactly on point 36 and an
// eighth on point 18.
constexpr int kEllipsePoints = 144;

// The basin and the storm centre in miles, with a margin around them.
Rect viewInMiles(const Basin& basin) {
    // Boundary and storm are read without a test, so mapFigure has to establish both before it
    // calls this.
    const Boundary& b = *basin.boundary;
    const double s = b.scaleMilesPerMapUnit;
    const Point c = basin.storm->centreMapUnits;
    // Starting from the storm centre, not from the first boundary point, keeps the centre in view
    // even when it lies outside the basin.
    double x0 = c.x * s, x1 = c.x * s, y0 = c.y * s, y1 = c.y * s;
    for (const Point& p : b.pointsMapUnits) {
        x0 = std::min(x0, p.x * s);
        x1 = std::max(x1, p.x * s);
        y0 = std::min(y0, p.y * s);
        y1 = std::max(y1, p.y * s);
    }
    // An extent of 20 by 10 miles gets 0.12 * 20 = 2.4 miles on every side, so the view is 24.8 by
    // 14.8. The floor of half a mile keeps the view at least a mile wide and high when all the
    // points coincide, and mapFigure divides by both lengths.
    const double margin = std::max(0.12 * std::max(x1 - x0, y1 - y0), 0.5);
    return {x0 - margin, y0 - margin, x1 - x0 + 2 * margin, y1 - y0 + 2 * margin};
}

// An id from a label: letters and digits only.
std::string isohyetId(const std::string& label, std::size_t index) {
    // "+" has no letter or digit to build an id from. The fixed id is the same one mapFigure gives
    // the ring of stormAreaRow.
    if (label == "+") {
        return "isohyet-storm";
    }
    std::string id;
    for (char c : label) {
        // std::isalnum is undefined for negative values, which a plain char holding a UTF-8 byte
        // can be; hence the cast.
        if (std::isalnum(static_cast<unsigned char>(c))) {
            id += c;
        }
    }
    // Label "A" gives isohyet-A; a label of punctuation alone at index 2 falls back to its
    // position and gives isohyet-3.
    return "isohyet-" + (id.empty() ? std::to_string(index + 1) : id);
}

// The points are the whole ring in page units, including those beyond the map; the clip cuts the
// ring at the map's edge, so its curve stays true there.
Shape isohyetShape(const std::vector<Point>& page, bool stormArea, const Rect& clip) {
    Shape s;
    s.points = page;
    s.closed = true;
    s.stroke = stormArea ? Stroke{style::kStorm, 1.8, {}} : Stroke{style::kIsohyet, 0.9, {}};
    s.clip = clip;
    return s;
}

// The label of the ring drawn as the storm area (results/storm_area.h).
using results::stormAreaLabel;

// Counted in bytes, so a text with many multi-byte characters is cut after fewer visible ones.
constexpr std::size_t kPanelChars = 34;

// A text cut to the panel's width.
std::string panelText(const std::string& s) {
    if (s.size() <= kPanelChars) {
        return s;
    }
    // Byte 33 is the first one dropped. If it continues a two-byte character begun at byte 32, n
    // steps back to 32 and the whole character goes, so the result stays valid UTF-8 before the
    // ellipsis is added.
    std::size_t n = kPanelChars - 1;
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) {
        --n;  // not inside a character
    }
    return s.substr(0, n) + "\xE2\x80\xA6";
}

// Runs a single y down the column, each block starting where the last one ended, and returns the
// baseline of the last row so that mapFigure can make the page tall enough. place is null when the
// basin has no position on the earth; the CRS and plane lines are then left out.
double drawPanel(Scene& scene, const Basin& basin, double top, const EarthPlace* place) {
    const Storm& st = *basin.storm;
    double y = top + 10;
    scene.add(label("Legend", {kPanelLeft, y}, style::kLabelSize, Anchor::kStart, true));
    y += 8;
    for (const LegendEntry& e : mapLegend(stormAreaLabel(st))) {
        y += 16;
        drawLegendEntry(scene, e, {kPanelLeft, y});
    }
    y += 30;
    scene.add(label("Storm", {kPanelLeft, y}, style::kLabelSize, Anchor::kStart, true));
    const Boundary& b = *basin.boundary;
    // The basin's own area is preferred, and the area held with the boundary stands in when there
    // is none.
    std::vector<std::string> lines = {
        "Area " + tickLabel(std::round(st.areaSquareMiles)) + " sq mi",
        "Orientation " + fixed(st.orientationDegrees, 0) + "\xC2\xB0",
        "Centre x " + fixed(st.centreMapUnits.x, 1) + ", y " + fixed(st.centreMapUnits.y, 1),
        "Basin " + fixed(basin.areaSquareMiles.value_or(b.areaSquareMiles), 1) + " sq mi",
        "Scale " + fixed(b.scaleMilesPerMapUnit, 4) + " mi per unit"};
    if (st.preferredOrientationDegrees) {
        // Position 2 is just after the orientation, so the two angles read together; adding lines
        // ahead of it in the list would move it.
        lines.insert(lines.begin() + 2,
                     "Preferred " + fixed(*st.preferredOrientationDegrees, 0) + "\xC2\xB0");
    }
    // A longitude and latitude given with the basin win over the one worked out by earthPlace, and
    // the line is dropped when neither exists.
    const std::optional<Point> lonLat = basin.stormCentreLonLat
                                            ? basin.stormCentreLonLat
                                            : (place ? place->centreLonLat : std::nullopt);
    if (lonLat) {
        lines.push_back("Centre " + latitudeLongitude(*lonLat));
    }
    if (place) {
        lines.push_back(panelText("CRS " + place->crs));
        lines.push_back(panelText("Plane " + place->planeMethod));
    }
    for (const std::string& l : lines) {
        y += 14;
        scene.add(label(l, {kPanelLeft, y}, style::kNoteSize));
    }
    y += 28;
    scene.add(label("Isohyet", {kPanelLeft, y}, style::kNoteSize, Anchor::kStart, true));
    scene.add(label("Area", {kPanelLeft + 88, y}, style::kNoteSize, Anchor::kEnd, true));
    scene.add(label("6-h depth", {kPanelLeft + 160, y}, style::kNoteSize, Anchor::kEnd, true));
    y += 12;
    scene.add(label("sq mi", {kPanelLeft + 88, y}, 8, Anchor::kEnd));
    scene.add(label("in", {kPanelLeft + 160, y}, 8, Anchor::kEnd));
    for (const Isohyet& iso : st.isohyets) {
        y += 12.5;
        scene.add(label(iso.label, {kPanelLeft + 14, y}, style::kNoteSize, Anchor::kMiddle));
        scene.add(label(tickLabel(std::round(iso.areaSquareMiles)), {kPanelLeft + 88, y},
                        style::kNoteSize, Anchor::kEnd));
        // The first depth is the 6-hour one, as the column's heading says; an isohyet without
        // depths still gets its row, with a dash.
        const std::string depth = iso.depthsInches.empty() ? "-" : fixed(iso.depthsInches[0], 2);
        scene.add(label(depth, {kPanelLeft + 160, y}, style::kNoteSize, Anchor::kEnd));
    }
    return y;
}

}  // namespace

// Returns either a scene or nothing with the reason in missing. The tests come first because
// viewInMiles and the drawing below dereference the boundary and the storm freely.
std::optional<Scene> mapFigure(const Basin& basin, std::string& missing) {
    if (!basin.boundary || basin.boundary->pointsMapUnits.empty()) {
        missing = "the basin is given by its area alone (no boundary)";
        return std::nullopt;
    }
    if (!basin.storm) {
        missing = "no storm";
        return std::nullopt;
    }
    const Boundary& b = *basin.boundary;
    const Storm& st = *basin.storm;
    const double scale = b.scaleMilesPerMapUnit;
    const Rect view = viewInMiles(basin);
    // The smaller ratio makes the whole view fit while keeping one scale for both axes. For a view
    // of 24.8 by 14.8 miles, 500 / 24.8 = 20.2 is below 520 / 14.8 = 35.1, so the map is 500 wide
    // and about 298 high.
    const double ppm = std::min(kMapMaxWidth / view.width, kMapMaxHeight / view.height);
    // Written as !(ppm > 0) so that NaN is refused as well as zero, which is what an infinite
    // width or height gives.
    if (!(ppm > 0) || !std::isfinite(ppm) || !std::isfinite(view.x) || !std::isfinite(view.y)) {
        missing = "the boundary's coordinates are beyond what a map can show";
        return std::nullopt;
    }
    Frame frame{{kMapLeft, kMapTop, view.width * ppm, view.height * ppm},
                Axis{view.x, view.x + view.width, false},
                Axis{view.y, view.y + view.height, false}};

    Scene scene;
    scene.width = 820;
    scene.height = std::max(frame.area.y + frame.area.height + 96, 600.0);
    scene.title = basin.name + ": probable maximum storm on the basin";
    scene.add(label(scene.title, {kMapLeft - 40, 30}, style::kTitleSize, Anchor::kStart, true));
    drawAxes(scene, frame, {"Miles east", "Miles north", ""});

    std::vector<Point> outline;
    for (const Point& p : b.pointsMapUnits) {
        outline.push_back(frame.at(p.x * scale, p.y * scale));
    }
    Shape basinFill;
    basinFill.points = outline;
    basinFill.closed = true;
    basinFill.fill = style::kBasinFill;
    basinFill.clip = frame.area;
    // The fill is added before the graticule and the isohyets so that it lies beneath them; the
    // boundary line is a separate shape added after them, from the same outline.
    scene.add(basinFill);
    std::optional<EarthPlace> place;
    std::string noPlace;
    if (basin.georeference) {
        // earthPlace works with the storm centre in map units, so the view is divided back from
        // miles to match.
        const Rect viewUnits{view.x / scale, view.y / scale, view.width / scale,
                             view.height / scale};
        place = earthPlace(*basin.georeference, viewUnits, st.centreMapUnits, noPlace);
        if (place) {
            drawGraticule(scene, frame, *place, scale);
        }
    }

    const Point centre{st.centreMapUnits.x * scale, st.centreMapUnits.y * scale};
    std::vector<std::string> clipped;
    std::vector<std::string> unseen;
    std::vector<PendingLabel> pending;
    // Adds one ring to the scene and sorts its label into the lists for the notes. Labels are only
    // queued here, since their boxes must lie over all the lines and keep clear of marks not yet
    // drawn.
    const auto draw = [&](const Isohyet& iso, bool stormArea, std::string cls, std::string id) {
        const std::vector<Point> miles = ellipsePolygon(
            centre, iso.semiMajorMiles, iso.semiMinorMiles, st.orientationDegrees, kEllipsePoints);
        std::vector<Point> page;
        for (const Point& p : miles) {
            page.push_back(frame.at(p));
        }
        Shape s = isohyetShape(page, stormArea, frame.area);
        s.cls = std::move(cls);
        s.id = std::move(id);
        scene.add(s);
        // Judged on the points in miles, the units of the view, and not on the page points.
        const InView seen = ellipseInView(miles, centre, iso.semiMajorMiles, iso.semiMinorMiles,
                                          st.orientationDegrees, view);
        // A clipped ring is both noted and labelled, since part of its line shows. One that
        // encloses the view or misses it goes to unseen and gets no label.
        if (seen == InView::kClipped) {
            clipped.push_back(iso.label);
        } else if (seen != InView::kWhole) {
            unseen.push_back(iso.label);
        }
        if (seen == InView::kWhole || seen == InView::kClipped) {
            const std::string depth =
                iso.depthsInches.empty() ? "" : " " + fixed(iso.depthsInches[0], 2);
            pending.push_back({iso.label, iso.label + depth, page});
        }
    };
    const std::string stormLabel = stormAreaLabel(st);
    for (std::size_t i = 0; i < st.isohyets.size(); ++i) {
        const Isohyet& iso = st.isohyets[i];
        // The ring whose label matches is drawn in the storm's colour and a heavier line, in its
        // usual place among the others.
        const bool stormArea = iso.label == stormLabel;
        draw(iso, stormArea, stormArea ? "isohyet storm-area" : "isohyet", isohyetId(iso.label, i));
    }
    if (stormLabel == "+" && st.stormAreaRow) {
        // A storm area between the standard isohyets: its own ring.
        draw(*st.stormAreaRow, true, "storm-area", "isohyet-storm");
    }

    drawSubbasinOutlines(scene, frame, basin);

    Shape boundaryLine;
    boundaryLine.points = outline;
    boundaryLine.closed = true;
    boundaryLine.stroke = Stroke{style::kBasin, 2, {}};
    boundaryLine.clip = frame.area;
    boundaryLine.cls = "boundary";
    boundaryLine.id = "boundary";
    scene.add(boundaryLine);

    // Shared by all the marks below, and the order of the calls is the order of priority: a label
    // placed later has to avoid what is already listed. The isohyet labels come last because they
    // have the most places to choose from.
    std::vector<Rect> taken;
    drawOrientation(scene, frame, frame.at(centre), st.orientationDegrees, taken);
    drawCentre(scene, frame.at(centre), taken);
    drawNorthArrow(scene, frame.area, taken);
    drawScaleBar(scene, frame.area, ppm, view.width, taken);
    const std::vector<std::string> subbasinsUnlabelled =
        placeSubbasinLabels(scene, frame, basin, taken);
    const std::vector<std::string> unlabelled =
        placeIsohyetLabels(scene, frame.area, pending, taken);

    // Each note that applies moves noteY down 13, so the notes close up when some are absent.
    double noteY = frame.area.y + frame.area.height + 56;
    if (!clipped.empty()) {
        scene.add(label("Clipped to the view: " + labelList(clipped), {kMapLeft, noteY},
                        style::kNoteSize));
        noteY += 13;
    }
    if (!unseen.empty()) {
        scene.add(label("Not in the view (enclosing it or outside): " + labelList(unseen),
                        {kMapLeft, noteY}, style::kNoteSize));
        noteY += 13;
    }
    if (!unlabelled.empty()) {
        scene.add(label("No room for a label (see the table): " + labelList(unlabelled),
                        {kMapLeft, noteY}, style::kNoteSize));
        noteY += 13;
    }
    if (!basin.subbasins.empty()) {
        // Up to six subbasins without a label are named; seven or more are only counted, which
        // keeps the note to a short line.
        Text t = label(std::to_string(basin.subbasins.size()) +
                           " subbasins (dashed), with their names and total depths" +
                           (subbasinsUnlabelled.empty() ? ""
                            : subbasinsUnlabelled.size() > 6
                                ? "; no room for " + std::to_string(subbasinsUnlabelled.size()) +
                                      " labels (see the table)"
                                : "; no room for the labels of " + labelList(subbasinsUnlabelled)),
                       {kMapLeft, noteY}, style::kNoteSize);
        t.cls = "subbasin-note";
        scene.add(t);
        noteY += 13;
    }
    // Stays empty unless a georeference was tried, so a basin without one gets no note.
    if (!noPlace.empty()) {
        Text t = label("No graticule: " + noPlace, {kMapLeft, noteY}, style::kNoteSize);
        t.cls = "no-graticule";
        scene.add(t);
    }
    const double panelEnd = drawPanel(scene, basin, kMapTop, place ? &*place : nullptr);
    // The panel can outgrow the map. With nine storm lines and 19 isohyets its last row is at
    // 595.5, so the page becomes 619.5 high instead of the minimum 600.
    scene.height = std::max(scene.height, panelEnd + 24);
    return scene;
}

}  // namespace kavri::figures
