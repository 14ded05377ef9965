// kavri-basin grid: a basin's placed storm from the results file as
// gridded precipitation, one grid per interval of its hyetograph, in
// netCDF or GeoTIFF.
#include <ogr_spatialref.h>

#include <algorithm>
#include <array>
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
#include "basin/output_file.h"
#include "grid/basin_storm.h"
#include "grid/cell_sampling.h"
#include "grid/geotiff_writer.h"
#include "grid/grid_storm.h"
#include "grid/netcdf_writer.h"
#include "grid/results_storm.h"
#include "results/results_reader.h"

namespace kavri::basin {
namespace {

constexpr double kMillimetresPerInch = 25.4;
// Values of a grid at the most (1 GiB of them in memory); the sampling's
// weights are refused earlier, at 25 million cells.
constexpr double kMostValues = 268435456.0;

// Strips spaces only, so a tab stays. Text that is empty or all spaces has no first character to
// find and gives the empty string without reaching substr.
std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    const std::size_t last = text.find_last_not_of(' ');
    return first == std::string::npos ? "" : text.substr(first, last - first + 1);
}

// The one computed basin the options name (or the file's only one).
const results::Basin& chooseBasin(const std::vector<results::Basin>& basins, const GridOptions& o) {
    // A pointer rather than a copy: the result refers into `basins`, so the caller has to keep
    // that vector alive. runGrid does so by holding the whole results file until it ends.
    const results::Basin* chosen = nullptr;
    for (const results::Basin& b : basins) {
        if (o.basin && b.name != trimmed(*o.basin)) continue;
        // Later steps dereference these optionals without asking again (runGrid takes
        // *b.hyetograph), so a basin lacking one must not get past here. Such a basin does not
        // count towards the ambiguity below either.
        if (!b.computed || !b.storm || !b.boundary || !b.hyetograph) continue;
        // A second match is an error rather than a silent choice of the first. It can also arise
        // with --basin given, when two computed basins share the name.
        if (chosen != nullptr) {
            throw BasinError(o.results + ": more than one computed basin" +
                             (o.basin ? " named " + trimmed(*o.basin) : std::string()) +
                             "; name one with --basin NAME");
        }
        chosen = &b;
    }
    if (chosen == nullptr) {
        throw BasinError(o.results + ": no computed basin with a boundary and a hyetograph" +
                         (o.basin ? " named " + trimmed(*o.basin) : std::string()));
    }
    return *chosen;
}

// Turns the invalid_argument of a storm that cannot be gridded into a BasinError that names the
// file and the basin.
grid::BasinStorm basinStorm(const results::Basin& b, const std::string& where) {
    try {
        return grid::resultsStorm(b);
    } catch (const std::invalid_argument& e) {
        throw BasinError(where + ": " + e.what());
    }
}

// Minutes as hours and two-digit minutes: 125 gives "2:05" and 4320 gives "72:00", as the hours do
// not wrap at a day.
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

// Fills the time axis in one of two forms. With a start and exactly one time per step it counts
// minutes since that start and labels steps with the file's times; otherwise it counts hours and
// labels them by the elapsed time. The count must match because t.times is indexed by step below.
void describeTimes(const results::Hyetograph& t, std::size_t steps, grid::GridDescription& d) {
    const bool dated = t.start && t.times.size() == steps;
    d.timeUnits = dated ? "minutes since " + udunitsTime(*t.start) : "hours";
    const double unit = dated ? 1.0 : 60.0;
    const long long interval = std::llround(t.intervalMinutes);
    for (std::size_t i = 0; i < steps; ++i) {
        // A missing, non-finite, zero or negative minute falls back to the step's number times the
        // interval. With 30-minute intervals and no minutes given, step i = 1 ends at 2 × 30 = 60.
        const double given = i < t.minutesFromStart.size() ? t.minutesFromStart[i] : 0.0;
        const long long end = std::isfinite(given) && given > 0.0
                                  ? std::llround(given)
                                  : static_cast<long long>(i + 1) * interval;
        // In the undated form an end at 60 minutes with a 30-minute interval is stored as 1.0
        // hour, and its start as 0.5. The start is the end less one interval, not the end of the
        // step before.
        d.stepEnd.push_back(double(end) / unit);
        d.stepStart.push_back(double(end - interval) / unit);
        d.stepLabels.push_back(dated ? t.times[i] : "+" + clock(end) + " from the storm's start");
    }
}

// Puts "-total" between stem and extension in the same directory: "out/storm.tif" gives
// "out/storm-total.tif".
std::string totalPath(const std::string& output) {
    const std::filesystem::path p(output);
    return (p.parent_path() / (p.stem().string() + "-total" + p.extension().string())).string();
}

}  // namespace

void runGrid(const GridOptions& o, std::ostream& err) {
    // Both paths that may be written are checked against the results file before any work is done.
    // The second exists only for GeoTIFF, where the storm's total goes to a file of its own.
    refuseOverwriting(o.output, o.results);
    if (!o.output.ends_with(".nc")) refuseOverwriting(totalPath(o.output), o.results);
    // Has to live as long as the function: `b` below is a reference into its basins.
    results::Results file;
    try {
        file = results::readResults(o.results);
    } catch (const results::ResultsError& e) {
        throw BasinError(o.results + ": " + e.what());
    }
    const results::Basin& b = chooseBasin(file.basins, o);
    const std::string where = o.results + ", basin " + b.name;
    const grid::BasinStorm storm = basinStorm(b, where);

    // Optional so that it can be declared here and built inside the try; past the catch it holds a
    // value.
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
    // The frame is laid out in the grid's coordinates, so the outline is converted before its
    // extent is taken. The miles outline in `storm` is still needed for the sampling.
    const std::vector<grid::GridPoint> outline = toGrid(place, storm.outline);
    const auto byX = [](const grid::GridPoint& a, const grid::GridPoint& b) { return a.x < b.x; };
    const auto byY = [](const grid::GridPoint& a, const grid::GridPoint& b) { return a.y < b.y; };
    const auto [westmost, eastmost] = std::minmax_element(outline.begin(), outline.end(), byX);
    const auto [southmost, northmost] = std::minmax_element(outline.begin(), outline.end(), byY);
    const double west = westmost->x, east = eastmost->x;
    const double south = southmost->y, north = northmost->y;
    const bool geographic = place.crs && place.crs->IsGeographic();
    double cell = o.cell.value_or(grid::defaultCellSize(west, south, east, north));
    // For a grid in degrees the default is a fiftieth of the longer side instead: an extent of 2
    // by 1.5 degrees gives cells of 0.04 degrees. A cell size from the user is left alone.
    if (!o.cell && geographic) cell = std::max(east - west, north - south) / 50.0;
    grid::GridFrame frame;
    try {
        // The margin and the cell size come from the command line, so a refusal here is reported
        // as a UsageError and not as a fault of the results file.
        frame = grid::frameOver(west, south, east, north, o.margin, cell);
    } catch (const std::invalid_argument& e) {
        throw UsageError(e.what());
    }
    // Takes the frame in the grid's coordinates but the field and the outline in plane miles;
    // toPlane bridges the two. Its function may refer to `place`, which therefore stays alive
    // through this call.
    const grid::CellWeights weights =
        grid::sampleCells(frame, *field, storm.outline, toPlane(place));
    grid::CellHyetograph cells(stormTiming, depths);
    // Multiplied as doubles so that a huge grid cannot wrap round and slip under the limit, and
    // tested before gridStorm builds the values. A million cells of 72 steps pass; of 288 steps
    // they make 288 million and are refused.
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
    describeTimes(*b.hyetograph, gridded.steps, d);
    // Gives the latitudes as its result and fills d.longitude through the argument. Both stay
    // empty for a basin without a georeference.
    d.latitude = latitudesAndLongitudes(place, frame, d.longitude);
    d.title = "Probable maximum storm for " + b.name;
    d.attributes = {
        {"source", "kavri-basin grid"},
        {"kavri_basin", b.name},
        {"kavri_version", file.run.programVersion},
        {"kavri_run", file.run.date + "T" + file.run.time},
        {"kavri_input", file.run.input},
        {"kavri_tables_file", file.run.tablesFile.value_or("")},
        {"kavri_tables_sha256", file.run.tablesSha256.value_or("")},
        {"kavri_interval_minutes", std::to_string(std::llround(b.hyetograph->intervalMinutes))}};

    try {
        // The extension alone picks the format. Data go to the temporary path first and commit
        // follows only when the writer has returned, so an exception while writing skips it.
        if (o.output.ends_with(".nc")) {
            LayerFile file(o.output);
            grid::writeNetcdf(file.temporary(), gridded, d);
            file.commit();
        } else {
            // Spans do not own the values they show, so `gridded` must stay alive until the writer
            // is done.
            std::vector<std::span<const float>> steps;
            for (std::size_t t = 0; t < gridded.steps; ++t) steps.push_back(gridded.step(t));
            LayerFile file(o.output);
            LayerFile total(totalPath(o.output));
            // Both rasters are written before either is committed; a failure in the second
            // therefore leaves the first uncommitted too.
            grid::writeGeotiff(file.temporary(), frame, steps, d.stepLabels, d);
            grid::writeGeotiff(total.temporary(), frame, {gridded.total},
                               {"total of the storm's 72 hours"}, d);
            file.commit();
            total.commit();
        }
    } catch (const std::runtime_error& e) {
        // A BasinError already has its own message and passes unchanged. Other runtime errors gain
        // the output path.
        if (dynamic_cast<const BasinError*>(&e)) throw;
        throw BasinError(o.output + ": " + e.what());
    }
    // The hyetograph's sum is printed beside the mean taken from the grid, in the same units, so
    // that the reader can see how closely the cells reproduce the basin's depth.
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
