// kavri-basin grid: a basin's placed storm from the results file as
// gridded precipitation, one grid per interval of its hyetograph, in
// netCDF or GeoTIFF.
#include <ogr_spatialref.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "basin/commands.h"
#include "basin/errors.h"
#include "basin/georeference.h"
#include "basin/grid_place.h"
#include "basin/grid_results.h"
#include "basin/replacing_file.h"
#include "basin/storm_results.h"
#include "grid/basin_storm.h"
#include "grid/cell_sampling.h"
#include "grid/geotiff_writer.h"
#include "grid/grid_storm.h"
#include "grid/netcdf_writer.h"

namespace kavri::basin {
namespace {

constexpr double kMillimetresPerInch = 25.4;
// Values of a grid at the most (1 GiB of them in memory); the sampling's
// weights are refused earlier, at 25 million cells.
constexpr double kMostValues = 268435456.0;

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    const std::size_t last = text.find_last_not_of(' ');
    return first == std::string::npos ? "" : text.substr(first, last - first + 1);
}

// The one computed basin the options name (or the file's only one).
const BasinResult& chooseBasin(const std::vector<BasinResult>& basins, const GridOptions& o) {
    const BasinResult* chosen = nullptr;
    for (const BasinResult& b : basins) {
        if (o.basin && b.name != trimmed(*o.basin)) continue;
        if (!b.computed || !b.storm || !b.boundaryMapUnits) continue;
        if (chosen != nullptr) {
            throw BasinError(o.results + ": more than one computed basin" +
                             (o.basin ? " named " + trimmed(*o.basin) : std::string()) +
                             "; name one with --basin NAME");
        }
        chosen = &b;
    }
    if (chosen == nullptr) {
        throw BasinError(o.results + ": no computed basin with a boundary" +
                         (o.basin ? " named " + trimmed(*o.basin) : std::string()));
    }
    return *chosen;
}

const GridTiming& timingOf(const GridResults& extras, const BasinResult& b,
                           const std::string& results) {
    for (const GridTiming& t : extras.basins) {
        if (t.deck == b.deck && t.name == b.name) return t;
    }
    throw BasinError(results + ": basin " + b.name + " has no hyetograph");
}

grid::BasinStorm basinStorm(const BasinResult& b, const GridTiming& t) {
    const double scale = b.scaleMilesPerMapUnit;
    const StormResult& s = *b.storm;
    grid::BasinStorm storm;
    storm.name = b.name;
    for (const PlanePoint& p : *b.boundaryMapUnits)
        storm.outline.push_back({p.x * scale, p.y * scale});
    storm.areaSquareMiles = b.areaSquareMiles.value_or(0.0);
    storm.centre = {s.centreMapUnits.x * scale, s.centreMapUnits.y * scale};
    storm.orientationDegrees = s.orientationDegrees;
    for (std::size_t i = 0; i < s.isohyets.size(); ++i) {
        const IsohyetResult& r = s.isohyets[i];
        grid::StormRow row;
        row.label = r.label;
        row.stormArea = r.label == "+";
        row.ellipse = {r.areaSquareMiles, r.semiMajorMiles, r.semiMinorMiles};
        for (std::size_t k = 0; k < grid::kPeriods && k < r.depthsInches.size(); ++k) {
            row.increments[k] = r.depthsInches[k];
        }
        for (const auto& [label, depths] : t.durations) {
            if (label == r.label) row.durations = depths;
        }
        storm.rows.push_back(row);
    }
    for (std::size_t k = 0; k < grid::kPeriods && k < s.averageDepthsInches.size(); ++k) {
        storm.averageIncrements[k] = s.averageDepthsInches[k];
    }
    storm.averageDurations = t.averageDurations;
    storm.intervalMinutes = static_cast<float>(t.intervalMinutes);
    storm.multiplier = static_cast<float>(t.multiplier);
    storm.hyetograph = t.values;
    return storm;
}

std::string clock(long long minutes) {
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", minutes / 60, minutes % 60);
    return text;
}

// "1999-01-01T00:00:00" as "1999-01-01 00:00:00".
std::string udunitsTime(std::string iso) {
    for (char& c : iso) {
        if (c == 'T') c = ' ';
    }
    return iso;
}

void describeTimes(const GridTiming& t, std::size_t steps, grid::GridDescription& d) {
    const bool dated = t.start && t.times.size() == steps;
    d.timeUnits = dated ? "minutes since " + udunitsTime(*t.start) : "hours";
    const double unit = dated ? 1.0 : 60.0;
    for (std::size_t i = 0; i < steps; ++i) {
        const long long end = i < t.minutesFromStart.size()
                                  ? t.minutesFromStart[i]
                                  : static_cast<long long>(i + 1) * t.intervalMinutes;
        d.stepEnd.push_back(double(end) / unit);
        d.stepStart.push_back(double(end - t.intervalMinutes) / unit);
        d.stepLabels.push_back(dated ? t.times[i] : "+" + clock(end) + " from the storm's start");
    }
}

std::string totalPath(const std::string& output) {
    const std::filesystem::path p(output);
    return (p.parent_path() / (p.stem().string() + "-total" + p.extension().string())).string();
}

}  // namespace

void runGrid(const GridOptions& o, std::ostream& err) {
    refuseOverwriting(o.output, o.results);
    if (!o.output.ends_with(".nc")) refuseOverwriting(totalPath(o.output), o.results);
    const std::vector<BasinResult> basins = readStormResults(o.results);
    const GridResults extras = readGridResults(o.results);
    const BasinResult& b = chooseBasin(basins, o);
    const GridTiming& timing = timingOf(extras, b, o.results);
    const grid::BasinStorm storm = basinStorm(b, timing);
    const std::string where = o.results + ", basin " + b.name;

    std::optional<grid::StormField> field;
    grid::StormTiming stormTiming;
    grid::PatternDepths depths;
    try {
        field.emplace(grid::stormField(storm));
        stormTiming = grid::stormTiming(storm);
        depths = grid::patternDepths(storm);
    } catch (const std::invalid_argument& e) {
        throw BasinError(where + ": " + e.what());
    }
    const GridPlace place = gridPlace(basinGeoreference(b.comments, where), o.crs, where);
    const std::vector<grid::GridPoint> outline = toGrid(place, storm.outline);
    const auto byX = [](const grid::GridPoint& a, const grid::GridPoint& b) { return a.x < b.x; };
    const auto byY = [](const grid::GridPoint& a, const grid::GridPoint& b) { return a.y < b.y; };
    const auto [westmost, eastmost] = std::minmax_element(outline.begin(), outline.end(), byX);
    const auto [southmost, northmost] = std::minmax_element(outline.begin(), outline.end(), byY);
    const double west = westmost->x, east = eastmost->x;
    const double south = southmost->y, north = northmost->y;
    const bool geographic = place.crs && place.crs->IsGeographic();
    double cell = o.cell.value_or(grid::defaultCellSize(west, south, east, north));
    if (!o.cell && geographic) cell = std::max(east - west, north - south) / 50.0;
    grid::GridFrame frame;
    try {
        frame = grid::frameOver(west, south, east, north, o.margin, cell);
    } catch (const std::invalid_argument& e) {
        throw UsageError(e.what());
    }
    const grid::CellWeights weights =
        grid::sampleCells(frame, *field, storm.outline, toPlane(place));
    grid::CellHyetograph cells(stormTiming, depths);
    if (double(frame.cells()) * double(cells.steps()) > kMostValues) {
        throw UsageError("the grid would hold " + std::to_string(frame.cells()) + " cells of " +
                         std::to_string(cells.steps()) +
                         " steps, more than 268 million values; choose larger cells");
    }
    const bool mm = o.units == GridUnits::millimetres;
    const grid::GridStorm gridded =
        grid::gridStorm(frame, weights, cells, mm ? kMillimetresPerInch : 1.0);

    grid::GridDescription d;
    d.mapping = mapping(place);
    d.units = mm ? "mm" : "in";
    describeTimes(timing, gridded.steps, d);
    d.latitude = latitudesAndLongitudes(place, frame, d.longitude);
    d.title = "Probable maximum storm for " + b.name;
    d.attributes = {{"source", "kavri-basin grid"},
                    {"kavri_basin", b.name},
                    {"kavri_version", extras.run.programVersion},
                    {"kavri_run", extras.run.date + "T" + extras.run.time},
                    {"kavri_input", extras.run.input},
                    {"kavri_tables_file", extras.run.tablesFile},
                    {"kavri_tables_sha256", extras.run.tablesSha256},
                    {"kavri_interval_minutes", std::to_string(timing.intervalMinutes)}};

    try {
        if (o.output.ends_with(".nc")) {
            ReplacingFile file(o.output);
            grid::writeNetcdf(file.temporary().string(), gridded, d);
            file.commit();
        } else {
            std::vector<std::span<const float>> steps;
            for (std::size_t t = 0; t < gridded.steps; ++t) steps.push_back(gridded.step(t));
            ReplacingFile file(o.output);
            ReplacingFile total(totalPath(o.output));
            grid::writeGeotiff(file.temporary().string(), frame, steps, d.stepLabels, d);
            grid::writeGeotiff(total.temporary().string(), frame, {gridded.total},
                               {"total of the storm's 72 hours"}, d);
            file.commit();
            total.commit();
        }
    } catch (const std::runtime_error& e) {
        if (dynamic_cast<const BasinError*>(&e)) throw;
        throw BasinError(o.output + ": " + e.what());
    }
    double basinTotal = 0.0;
    for (float v : storm.hyetograph) basinTotal += v;
    std::ostringstream line;
    line.precision(4);
    line << "kavri-basin: " << o.output << ": basin " << b.name << ", " << frame.columns << " x "
         << frame.rows << " cells of " << cell << ", " << gridded.steps << " steps; basin mean "
         << grid::basinMean(gridded, gridded.total) << " " << d.units
         << " over the storm (the basin's " << basinTotal * (mm ? kMillimetresPerInch : 1.0)
         << ")\n";
    err << line.str();
}

}  // namespace kavri::basin
