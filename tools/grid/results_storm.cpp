/*
 * Builds the grid's storm from a basin of the results document. Map units become plane miles by
 * the boundary's scale, each isohyet becomes a row joined with its depth-duration depths, and the
 * storm-area row is put last. The multiplier is worked out once the hyetograph and averages are in
 * place, and the finished storm is refused if a checked number is not finite.
 */
#include "grid/results_storm.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <vector>

namespace kavri::grid {
namespace {

// All or nothing: a list of any other length gives no array, so a short table row is never padded
// with zeros.
template <std::size_t N>
std::optional<std::array<double, N>> fixed(const std::vector<double>& values) {
    if (values.size() != N) return std::nullopt;
    std::array<double, N> out{};
    std::copy(values.begin(), values.end(), out.begin());
    return out;
}

StormRow stormRow(const results::Isohyet& r, bool stormArea,
                  const std::optional<results::DepthDuration>& table) {
    StormRow row;
    row.label = r.label;
    row.stormArea = stormArea;
    row.ellipse = {r.areaSquareMiles, r.semiMajorMiles, r.semiMinorMiles};
    // A shorter list leaves the later increments as the row started; depths past the twelfth are
    // ignored.
    for (std::size_t k = 0; k < kPeriods && k < r.depthsInches.size(); ++k) {
        row.increments[k] = r.depthsInches[k];
    }
    if (table) {
        for (const results::DepthDuration::Row& d : table->isohyets) {
            // The label alone is not enough: the storm-area row is told from an isohyet of the
            // same label by its flag.
            if (d.label == r.label && d.stormArea == stormArea) {
                row.durations = fixed<kDurations>(d.depthsInches);
            }
        }
    }
    return row;
}

// The multiplier the hyetograph was built with: its total over the basin
// average's (the 72-hour depth of the curve, or the sum of the 6-hour
// increments); 1 when the storm left the basin dry.
float depthMultiplier(const BasinStorm& storm) {
    double made = 0.0, average = 0.0;
    for (float v : storm.hyetograph) made += v;
    // 360 minutes is one 6-hour period. With shorter intervals and a table, the last duration is
    // the average; otherwise the increments are summed. A hyetograph totalling 22 inches over an
    // average of 20 gives 1.1.
    if (storm.intervalMinutes < 360.0f && storm.averageDurations) {
        average = storm.averageDurations->back();
    } else {
        for (double d : storm.averageIncrements) average += d;
    }
    // A NaN sum fails these comparisons and yields 1, so the multiplier alone does not reveal bad
    // input; the averages and hyetograph are checked themselves in allFinite.
    return average > 0.0 && made > 0.0 ? static_cast<float>(made / average) : 1.0f;
}

// Every number the grid is made from is finite (the results file holds
// null, read as NaN, where the program held none).
bool allFinite(const BasinStorm& s) {
    std::vector<double> v = {s.centre.x, s.centre.y, s.orientationDegrees, s.multiplier};
    for (const GridPoint& p : s.outline) v.insert(v.end(), {p.x, p.y});
    for (const StormRow& r : s.rows) {
        v.insert(v.end(),
                 {r.ellipse.areaSquareMiles, r.ellipse.semiMajorMiles, r.ellipse.semiMinorMiles});
        v.insert(v.end(), r.increments.begin(), r.increments.end());
        if (r.durations) v.insert(v.end(), r.durations->begin(), r.durations->end());
    }
    v.insert(v.end(), s.averageIncrements.begin(), s.averageIncrements.end());
    if (s.averageDurations)
        v.insert(v.end(), s.averageDurations->begin(), s.averageDurations->end());
    v.insert(v.end(), s.hyetograph.begin(), s.hyetograph.end());
    return std::all_of(v.begin(), v.end(), [](double x) { return std::isfinite(x); });
}

}  // namespace

BasinStorm resultsStorm(const results::Basin& b) {
    const double scale = b.boundary->scaleMilesPerMapUnit;
    const results::Storm& s = *b.storm;
    // Checked first because the row is dereferenced further down.
    if (!s.stormAreaRow) throw std::invalid_argument("the storm has no storm-area row");
    BasinStorm storm;
    storm.name = b.name;
    for (const results::Point& p : b.boundary->pointsMapUnits) {
        storm.outline.push_back({p.x * scale, p.y * scale});
    }
    // The basin's own area wins; the boundary's is used only when the basin has none.
    storm.areaSquareMiles = b.areaSquareMiles.value_or(b.boundary->areaSquareMiles);
    storm.centre = {s.centreMapUnits.x * scale, s.centreMapUnits.y * scale};
    storm.orientationDegrees = s.orientationDegrees;
    for (const results::Isohyet& r : s.isohyets) {
        storm.rows.push_back(stormRow(r, false, b.depthDuration));
    }
    storm.rows.push_back(stormRow(*s.stormAreaRow, true, b.depthDuration));
    for (std::size_t k = 0; k < kPeriods && k < s.averageDepthsInches.size(); ++k) {
        storm.averageIncrements[k] = s.averageDepthsInches[k];
    }
    if (b.depthDuration) {
        storm.averageDurations = fixed<kDurations>(b.depthDuration->averageDepthsInches);
    }
    storm.intervalMinutes = static_cast<float>(b.hyetograph->intervalMinutes);
    for (double v : b.hyetograph->valuesInches) storm.hyetograph.push_back(static_cast<float>(v));
    storm.multiplier = depthMultiplier(storm);
    if (!allFinite(storm))
        throw std::invalid_argument("the storm holds a value that is not a number");
    return storm;
}

}  // namespace kavri::grid
