/*
 * Writes the page front to back into one stream: the head with its styles, the run's table, the
 * list of basins, then a section for each page. The ids of the sections come from the pages'
 * stems, and the contents list and the previous and next links point at those ids, so the stems
 * must differ from each other. Figures are written inline as SVG, and each hyetograph's CSV is
 * carried inside its own link, so the page needs no files beside it. The helpers share no state
 * but the stream, so the order of calls is the order on the page.
 */
#include "figures/html_report.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "figures/earth_place.h"
#include "figures/file_names.h"
#include "figures/hyetograph_csv.h"
#include "figures/number_text.h"
#include "figures/safe_text.h"
#include "figures/shipped_tables.h"
#include "figures/subbasin_marks.h"
#include "figures/svg_writer.h"
#include "figures/warning_text.h"

namespace kavri::figures {

namespace {

// Goes into the style element as it stands, without escaping. The selectors depend on the class
// names written by the functions below, so a class renamed in one place must be renamed in the
// other. In print the navigation and CSV links disappear and each basin starts on a new page.
constexpr const char* kStyle = R"(
body { font-family: "DejaVu Sans", sans-serif; color: #1a1a1a; margin: 2em auto; max-width: 62em; padding: 0 1em; line-height: 1.4; }
h1 { font-size: 1.6em; margin-bottom: 0.2em; }
h2 { font-size: 1.3em; border-bottom: 2px solid #3a6; padding-bottom: 0.2em; margin-top: 2em; }
h3 { font-size: 1.05em; margin-top: 1.5em; }
table { border-collapse: collapse; margin: 0.5em 0; font-size: 0.85em; }
th, td { border: 1px solid #ccc; padding: 0.15em 0.5em; }
th { background: #eef3ea; text-align: left; }
td.n { text-align: right; font-variant-numeric: tabular-nums; }
table.meta th { width: 12em; }
figure { margin: 1em 0; }
figure svg { width: 100%; height: auto; border: 1px solid #ddd; }
figcaption { font-size: 0.85em; color: #555; }
nav.basin-links { font-size: 0.85em; }
nav.basin-links a { margin-right: 1em; }
.not-computed { color: #a22; font-weight: bold; }
.illustrative { border: 2px solid #c80; background: #fff6e0; padding: 0.5em 0.8em; font-weight: bold; }
details.table summary { cursor: pointer; font-size: 0.9em; }
a.csv { font-size: 0.9em; }
.warnings { border: 2px solid #c33; background: #fdecea; padding: 0.3em 0.8em; margin: 0.8em 0; }
.warnings p { margin: 0.3em 0; font-weight: bold; color: #a22; }
.warnings ul { margin: 0.3em 0; padding-left: 1.4em; }
.warnings li { white-space: pre-wrap; }
.warning-mark { color: #a22; font-weight: bold; }
pre { background: #f6f6f6; padding: 0.5em; overflow-x: auto; }
.wide { overflow-x: auto; }
tr.outside td { background: #fff6e0; }
.beside { display: grid; grid-template-columns: 1fr 1fr; gap: 1em; }
@media (max-width: 50em) { .beside { grid-template-columns: 1fr; } }
h4 { font-size: 0.95em; margin: 1.2em 0 0.3em; }
@media print {
  body { margin: 0; max-width: none; font-size: 10pt; }
  nav.basin-links, nav.contents, a.csv { display: none; }
  section.basin { break-before: page; }
  figure { break-inside: avoid; }
  figure svg { border: none; }
  table { break-inside: auto; }
  tr { break-inside: avoid; }
  a { color: inherit; text-decoration: none; }
}
)";

// Used for element text and also, in the CSV link, for double-quoted attribute values.
std::string esc(const std::string& s) {
    return xmlEscape(s);
}

// Escapes both cells itself, so callers pass plain text; markup or text already escaped would show
// up literally on the page.
void row(std::ostream& out, const std::string& head, const std::string& value) {
    out << "<tr><th>" << esc(head) << "</th><td>" << esc(value) << "</td></tr>\n";
}

// The one source of both the id and the links to it, so that they cannot drift apart.
std::string sectionId(const BasinPage& p) {
    return "basin-" + p.stem;
}

// Above the run's table when the run used the shipped tables.
void illustrativeNotice(std::ostream& out, const Run& run) {
    // The tables are recognised by their hash and not by the file's name. A run that recorded no
    // hash gets no notice.
    if (run.tablesSha256 && isShippedTables(*run.tablesSha256)) {
        out << "<p class=\"illustrative\">This run used the illustrative tables shipped in "
               "data/ (table file SHA-256 "
            << shippedTablesSha256()
            << "), not official data: its depths are not for design use.</p>\n";
    }
}

// The warnings in a box: the count and what, then one line each.
void warningBox(std::ostream& out, const std::vector<Warning>& warnings, const std::string& on) {
    // An empty list writes nothing, so callers need not test for warnings first.
    if (warnings.empty()) {
        return;
    }
    out << "<div class=\"warnings\" role=\"note\"><p>" << warningCount(warnings.size()) << " "
        << esc(on) << "</p><ul>\n";
    for (const Warning& w : warnings) {
        out << "<li>" << esc(warningText(w)) << "</li>\n";
    }
    out << "</ul></div>\n";
}

void runTable(std::ostream& out, const Results& r, const std::string& resultsName,
              std::size_t basins) {
    illustrativeNotice(out, r.run);
    warningBox(out, r.run.warnings, "on the run, not tied to one basin:");
    out << "<table class=\"meta\">\n";
    row(out, "Program", r.run.programName + " " + r.run.programVersion);
    row(out, "Run", r.run.date + " " + r.run.time);
    row(out, "Input deck", r.run.input);
    // The table file always has a row, while the hash and exit status rows appear only when the
    // results hold them.
    row(out, "Table file", r.run.tablesFile.value_or("none opened"));
    if (r.run.tablesSha256) {
        row(out, "Table file SHA-256", *r.run.tablesSha256);
    }
    if (r.run.exitStatus) {
        row(out, "Exit status", std::to_string(*r.run.exitStatus));
    }
    row(out, "Results file", resultsName);
    row(out, "Basins", std::to_string(basins));
    out << "</table>\n";
}

void contents(std::ostream& out, const std::vector<BasinPage>& pages) {
    out << "<nav class=\"contents\"><h2>Basins</h2><ol>\n";
    for (const BasinPage& p : pages) {
        const std::size_t warned = p.basin->warnings.size();
        // The escaped bytes are a dash in UTF-8. The space after them also ends the last hex
        // escape, which would otherwise take in any hex digits that followed.
        out << "<li" << (warned ? " class=\"warned\"" : "") << "><a href=\"#" << sectionId(p)
            << "\">" << esc(p.basin->name) << "</a> (deck " << p.basin->deck << ")"
            << (p.basin->computed ? "" : " \xE2\x80\x94 not computed");
        if (warned) {
            out << " <span class=\"warning-mark\">\xE2\x9A\xA0 " << warningCount(warned)
                << "</span>";
        }
        out << "</li>\n";
    }
    out << "</ol></nav>\n";
}

void links(std::ostream& out, const std::vector<BasinPage>& pages, std::size_t i) {
    out << "<nav class=\"basin-links\"><a href=\"#top\">Contents</a>";
    // Tested before pages[i - 1], because i is unsigned and would wrap at 0. The test for the next
    // page adds to i for a like reason: a size less 1 would wrap on an empty list.
    if (i > 0) {
        out << "<a href=\"#" << sectionId(pages[i - 1])
            << "\">Previous: " << esc(pages[i - 1].basin->name) << "</a>";
    }
    if (i + 1 < pages.size()) {
        out << "<a href=\"#" << sectionId(pages[i + 1])
            << "\">Next: " << esc(pages[i + 1].basin->name) << "</a>";
    }
    out << "</nav>\n";
}

// Writes one cell per depth and pads nothing; a caller whose row has further columns must fill the
// gap itself.
void depthCells(std::ostream& out, const std::vector<double>& depths) {
    for (double d : depths) {
        out << "<td class=\"n\">" << fixed(d, 2) << "</td>";
    }
}

void stormTables(std::ostream& out, const Basin& b) {
    // The caller must have checked that the basin has a storm.
    const Storm& s = *b.storm;
    out << "<h3>Probable maximum storm</h3>\n<table class=\"meta\">\n";
    row(out, "Storm area", tickLabel(s.areaSquareMiles) + " sq mi");
    row(out, "Orientation", fixed(s.orientationDegrees, 0) + "\xC2\xB0");
    if (s.preferredOrientationDegrees) {
        row(out, "Preferred orientation", fixed(*s.preferredOrientationDegrees, 0) + "\xC2\xB0");
    }
    row(out, "Storm centre (map units)",
        "x " + fixed(s.centreMapUnits.x, 1) + ", y " + fixed(s.centreMapUnits.y, 1));
    if (b.georeference) {
        // The names of the coordinate systems, and the centre when the file lacks it.
        std::string why;
        const Point c = s.centreMapUnits;
        // An extent of zero size at the storm centre is enough, since only the names and the
        // centre are read from the result and not its lines. When no place comes back, why
        // supplies the reason shown beside the source's coordinate system.
        const std::optional<EarthPlace> place =
            earthPlace(*b.georeference, {c.x, c.y, 0, 0}, c, why);
        // The centre given in the results wins, and the one worked out by earthPlace only fills in
        // when it is absent. With neither, the row is left out.
        const std::optional<Point> lonLat = b.stormCentreLonLat
                                                ? b.stormCentreLonLat
                                                : (place ? place->centreLonLat : std::nullopt);
        if (lonLat) {
            row(out, "Storm centre (latitude, longitude)",
                latitudeLongitude(*lonLat) + (place ? ", " + place->geographic : ""));
        }
        row(out, "Coordinate system",
            place ? place->crs + "; map units in its " + place->planeMethod + " plane"
                  : b.georeference->sourceCrs + " (" + why + ")");
        row(out, "Plane", b.georeference->plane);
    }
    row(out, "Peak 6-hour periods", std::to_string(s.peakPeriods));
    row(out, "Sum of the peak periods", fixed(s.peakSumInches, 2) + " in");
    if (b.areaSquareMiles) {
        row(out, "Basin area", fixed(*b.areaSquareMiles, 1) + " sq mi");
    }
    out << "</table>\n";
    // The header needs as many increment columns as the longest row, be it an isohyet's or the
    // basin average. Shorter rows simply end early, as nothing follows the depths.
    std::size_t n = s.averageDepthsInches.size();
    for (const Isohyet& i : s.isohyets) {
        n = std::max(n, i.depthsInches.size());
    }
    out << "<h3>Isohyets</h3>\n<div class=\"wide\"><table class=\"isohyets\"><thead><tr>"
           "<th>Isohyet</th><th>Area (sq mi)</th><th>Within basin (sq mi)</th>";
    for (std::size_t k = 1; k <= n; ++k) {
        out << "<th>" << k << "</th>";
    }
    out << "</tr></thead><tbody>\n";
    for (const Isohyet& i : s.isohyets) {
        out << "<tr><td>" << esc(i.label) << "</td><td class=\"n\">"
            << tickLabel(std::round(i.areaSquareMiles)) << "</td><td class=\"n\">"
            << tickLabel(std::round(i.areaInBasinSquareMiles)) << "</td>";
        depthCells(out, i.depthsInches);
        out << "</tr>\n";
    }
    // Spans the label and the two area columns, so that the averages stand under the same
    // increments as the isohyets' depths.
    out << "<tr><th colspan=\"3\">Basin average</th>";
    depthCells(out, s.averageDepthsInches);
    out << "</tr>\n</tbody></table></div>\n<p>Depths in inches for the 6-hour increments, "
           "largest first.</p>\n";
}

// Longer tables fold away behind their summary line.
constexpr std::size_t kFoldedRows = 24;

// Also serves the subbasins, which have a heading of their own and pass false. The stem names the
// file that the CSV link saves. Rows are labelled from times when it has entries and otherwise
// from minutesFromStart; whichever is used must be as long as valuesInches, because it is indexed
// by the same i.
void hyetographTable(std::ostream& out, const Hyetograph& h, const std::string& stem,
                     bool heading = true) {
    const std::size_t n = h.valuesInches.size();
    out << (heading ? "<h3>Hyetograph</h3>\n" : "") << "<p>" << tickLabel(h.intervalMinutes)
        << "-minute intervals, total " << fixed(h.totalInches, 2)
        << " in. <a class=\"csv\" download=\"" << esc(stem) << "-hyetograph.csv\" href=\""
        << esc(dataUrl("text/csv;charset=utf-8", hyetographCsv(h)))
        << "\">Save the hyetograph as CSV</a></p>\n";
    // A table of 24 rows stays open and one of 25 folds. The closing tag at the end depends on the
    // same flag.
    const bool fold = n > kFoldedRows;
    if (fold) {
        out << "<details class=\"table\"><summary>The table of the " << n
            << " intervals</summary>\n";
    }
    out << "<table class=\"hyetograph\"><thead><tr><th>"
        << (h.times.empty() ? "Minutes from start" : "End of interval")
        << "</th><th>Depth (in)</th><th>Cumulative (in)</th></tr></thead><tbody>\n";
    // The cumulative column is added up here from the unrounded depths, while the total in the
    // line above the table is the one the results hold.
    double sum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        sum += h.valuesInches[i];
        out << "<tr><td>" << (h.times.empty() ? tickLabel(h.minutesFromStart[i]) : esc(h.times[i]))
            << "</td><td class=\"n\">" << fixed(h.valuesInches[i], 3) << "</td><td class=\"n\">"
            << fixed(sum, 2) << "</td></tr>\n";
    }
    out << "</tbody></table>\n" << (fold ? "</details>\n" : "");
}

void subbasinTables(std::ostream& out, const Basin& b, const std::string& stem) {
    // The longest list of depths sets the number of increment columns for the whole table.
    std::size_t n = 0;
    for (const Subbasin& s : b.subbasins) {
        n = std::max(n, s.averageDepthsInches.size());
    }
    out << "<h3>Subbasins</h3>\n<div class=\"wide\"><table class=\"subbasins\"><thead><tr>"
           "<th>Subbasin</th><th>Area (sq mi)</th>";
    for (std::size_t k = 1; k <= n; ++k) {
        out << "<th>" << k << "</th>";
    }
    out << "<th>Sum</th><th>Total (in)</th><th>Punched</th><th>Stored</th></tr></thead><tbody>\n";
    for (const Subbasin& s : b.subbasins) {
        out << "<tr" << (s.outsideBasin ? " class=\"outside\"" : "") << "><td>" << esc(s.name)
            << "</td><td class=\"n\">"
            << (s.areaSquareMiles ? fixed(*s.areaSquareMiles, 2) : std::string("-")) << "</td>";
        double sum = 0;
        for (double d : s.averageDepthsInches) {
            sum += d;
        }
        depthCells(out, s.averageDepthsInches);
        // Unlike the isohyets' rows, these have columns after the depths, so a short row is padded
        // to keep them in place. With n = 12 and 10 depths, two empty cells follow.
        for (std::size_t k = s.averageDepthsInches.size(); k < n; ++k) {
            out << "<td></td>";
        }
        // Separate from the sum beside it, which adds the depths in this row. A total that is not
        // finite shows as a dash.
        const double total = subbasinTotal(s);
        out << "<td class=\"n\">" << (s.averageDepthsInches.empty() ? "-" : fixed(sum, 2))
            << "</td><td class=\"n\">" << (std::isfinite(total) ? fixed(total, 2) : "-")
            << "</td><td>" << (s.punchCards.empty() ? "no" : "yes") << "</td><td>"
            << (s.database && s.database->stored ? esc(s.database->pathname.value_or("yes"))
                                                 : std::string("no"))
            << "</td></tr>\n";
    }
    out << "</tbody></table></div>\n<p>Average depths in inches over each subbasin for the "
           "6-hour increments, largest first; the total is its hyetograph's."
        << (std::any_of(b.subbasins.begin(), b.subbasins.end(),
                        [](const Subbasin& s) { return s.outsideBasin; })
                ? " A subbasin marked reaches outside the basin."
                : "")
        << "</p>\n";
    // Every subbasin's name goes in, also those without a hyetograph. That keeps stems[i] in step
    // with b.subbasins[i] and lets fileStems tell all the names apart in one call.
    std::vector<std::string> names;
    for (const Subbasin& s : b.subbasins) {
        names.push_back(s.name);
    }
    const std::vector<std::string> stems = fileStems(names);
    for (std::size_t i = 0; i < b.subbasins.size(); ++i) {
        const Subbasin& s = b.subbasins[i];
        if (s.hyetograph) {
            out << "<section class=\"subbasin\">\n<h4>Subbasin " << esc(s.name) << "</h4>\n";
            // The basin's stem goes in front because subbasin stems are made distinct only within
            // one basin.
            hyetographTable(out, *s.hyetograph, stem + "-" + stems[i], false);
            out << "</section>\n";
        }
    }
}

void basinSection(std::ostream& out, const std::vector<BasinPage>& pages, std::size_t i) {
    // The page's basin pointer is followed without a test, here and in the contents and links, so
    // it must be set and must outlive the call.
    const BasinPage& p = pages[i];
    const Basin& b = *p.basin;
    out << "<section class=\"basin\" id=\"" << sectionId(p) << "\">\n<h2>" << esc(b.name)
        << "</h2>\n";
    links(out, pages, i);
    warningBox(out, b.warnings, "on this basin's cards: the results may not be what was meant.");
    for (const std::string& line : b.idLines) {
        out << "<p class=\"id-line\">" << esc(line) << "</p>\n";
    }
    // Does not end the section: errors, figures and whatever tables the basin has still follow.
    if (!b.computed) {
        out << "<p class=\"not-computed\">Not computed.</p>\n";
    }
    for (const BasinError& e : b.errors) {
        out << "<pre class=\"error\">";
        for (const std::string& line : e.lines) {
            out << esc(line) << "\n";
        }
        out << "</pre>\n";
    }
    for (std::size_t k = 0; k < p.figures.size(); ++k) {
        const NamedFigure& f = p.figures[k];
        // The grid's total stands beside the map.
        const bool pair =
            f.kind == "map" && k + 1 < p.figures.size() && p.figures[k + 1].kind == "grid";
        out << (pair ? "<div class=\"beside\">\n" : "");
        out << "<figure class=\"" << f.kind << "\">\n"
            << svgDocument(f.scene, p.stem + "-" + f.kind + "-", true) << "<figcaption>"
            << esc(f.scene.title) << "</figcaption></figure>\n";
        out << (f.kind == "grid" && k > 0 && p.figures[k - 1].kind == "map" ? "</div>\n" : "");
    }
    for (const std::string& n : p.notes) {
        out << "<p class=\"note\">" << esc(n) << "</p>\n";
    }
    if (b.storm) {
        stormTables(out, b);
    }
    if (b.hyetograph) {
        hyetographTable(out, *b.hyetograph, p.stem);
    }
    if (!b.subbasins.empty()) {
        subbasinTables(out, b, p.stem);
    }
    out << "</section>\n";
}

}  // namespace

std::string htmlReport(const Results& results, const std::vector<BasinPage>& pages,
                       const std::string& resultsName) {
    std::ostringstream out;
    const std::string title = "Probable maximum storms: " + results.run.input;
    out << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        << "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
           "style-src 'unsafe-inline'\">\n"
        << "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        << "<title>" << esc(title) << "</title>\n<style>" << kStyle << "</style>\n</head>\n"
        << "<body>\n<header id=\"top\">\n<h1>" << esc(title) << "</h1>\n";
    // The number of basins shown is the number of pages passed in, not a count from the results.
    runTable(out, results, resultsName, pages.size());
    contents(out, pages);
    out << "</header>\n";
    for (std::size_t i = 0; i < pages.size(); ++i) {
        basinSection(out, pages, i);
    }
    out << "</body>\n</html>\n";
    return out.str();
}

}  // namespace kavri::figures
