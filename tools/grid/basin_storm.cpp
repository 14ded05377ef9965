/*
 * Prepares a basin's storm for computing hyetographs at single cells. stormField and patternDepths
 * both take their rows from volumeOrder, so that ellipse k and depth row k belong to the same
 * isohyet. stormTiming recovers the order of the 6-hour periods from the basin's own hyetograph,
 * then rebuilds that hyetograph and compares the two before returning the timing. Input that does
 * not fit together is reported as std::invalid_argument.
 */
#include "grid/basin_storm.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "grid/period_sequence.h"

namespace kavri::grid {

namespace {

// The curve's 6-hour columns of the depth-duration table start here.
constexpr std::size_t kSixHourColumn = 7;

// Relative difference between the basin's hyetograph and the one rebuilt
// from its averages that is still the same single-precision computation.
constexpr double kSameHyetograph = 1.0e-4;

}  // namespace

// Puts the storm-area row among the standard ones by area, relying on these to come in rising
// order: 10, 25, 50, 100 with a storm area of 60 become 10, 25, 50, 60, 100. With several
// storm-area rows the last is kept.
std::vector<StormRow> volumeOrder(const std::vector<StormRow>& rows) {
    std::vector<StormRow> standard;
    std::optional<StormRow> storm;
    for (const StormRow& row : rows) {
        if (row.stormArea) {
            storm = row;
        } else {
            standard.push_back(row);
        }
    }
    if (!storm) throw std::invalid_argument("the storm has no storm-area row");
    const double sa = storm->ellipse.areaSquareMiles;
    // Stays at the end when no standard area is larger. The search starts at 1, so the first
    // standard row keeps its place.
    std::size_t at = standard.size();
    for (std::size_t k = 1; k < standard.size(); ++k) {
        if (standard[k].ellipse.areaSquareMiles > sa) {
            at = k;
            break;
        }
    }
    standard.insert(standard.begin() + static_cast<std::ptrdiff_t>(at), *storm);
    return standard;
}

StormField stormField(const BasinStorm& storm) {
    std::vector<FieldIsohyet> ellipses;
    for (const StormRow& row : volumeOrder(storm.rows)) ellipses.push_back(row.ellipse);
    return StormField(std::move(ellipses), storm.centre.x, storm.centre.y,
                      storm.orientationDegrees);
}

PatternDepths patternDepths(const BasinStorm& storm) {
    PatternDepths depths;
    // Intervals shorter than 6 hours need the depth-duration rows; from 360 minutes on the 6-hour
    // increments are enough and durations stays empty.
    const bool tabulated = storm.intervalMinutes < 360.0f;
    for (const StormRow& row : volumeOrder(storm.rows)) {
        depths.increments.push_back(row.increments);
        if (tabulated) {
            if (!row.durations) {
                throw std::invalid_argument("isohyet " + row.label + " has no depth-duration row");
            }
            depths.durations.push_back(*row.durations);
        }
    }
    return depths;
}

StormTiming stormTiming(const BasinStorm& storm) {
    StormTiming timing;
    timing.intervalMinutes = storm.intervalMinutes;
    timing.multiplier = storm.multiplier;
    // The basin's increments in the order of its curve.
    std::array<double, kPeriods> increments{};
    PatternDepths basin;
    if (storm.intervalMinutes < 360.0f) {
        if (!storm.averageDurations) {
            throw std::invalid_argument("the basin has no depth-duration averages");
        }
        const auto& avg = *storm.averageDurations;
        // The table is cumulative, so a period's increment is its depth less the one before: 10,
        // 14, 16 with multiplier 1 give 10, 4, 2.
        for (std::size_t k = 0; k < kPeriods; ++k) {
            const double before =
                k == 0 ? 0.0 : float(avg[kSixHourColumn + k - 1]) * storm.multiplier;
            increments[k] = float(avg[kSixHourColumn + k]) * storm.multiplier - before;
        }
        basin.increments = {storm.averageIncrements};
        basin.durations = {avg};
    } else {
        for (std::size_t k = 0; k < kPeriods; ++k) {
            increments[k] = float(storm.averageIncrements[k]) * storm.multiplier;
        }
        basin.increments = {storm.averageIncrements};
    }
    // Built before the sequence is known, and used only for its step counts. The length check must
    // come before periodSequence reads the hyetograph by periods.
    CellHyetograph probe(timing, basin);
    if (storm.hyetograph.size() != probe.steps()) {
        throw std::invalid_argument("the basin's hyetograph does not cover 72 hours");
    }
    timing.sequence = periodSequence(storm.hyetograph, probe.perPeriod(), increments);
    CellHyetograph rebuilt(timing, basin);
    std::vector<float> again(rebuilt.steps());
    // The basin's pattern has a single row, so it takes one weight of 1.
    rebuilt.build(std::vector<double>{1.0}, again);
    double largest = 0.0, gap = 0.0;
    for (std::size_t i = 0; i < again.size(); ++i) {
        largest = std::max(largest, double(std::fabs(storm.hyetograph[i])));
        gap = std::max(gap, double(std::fabs(again[i] - storm.hyetograph[i])));
    }
    // Relative to the largest ordinate: a peak of 2 allows a gap of 0.0002. The floor of 1.0e-6
    // keeps the allowance above 0 when the hyetograph is all zeros.
    if (gap > kSameHyetograph * std::max(largest, 1.0e-6)) {
        throw std::invalid_argument(
            "the basin's hyetograph is not the one its average depths give");
    }
    return timing;
}

}  // namespace kavri::grid
