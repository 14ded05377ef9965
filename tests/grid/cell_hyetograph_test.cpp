/*
 * Checks both directions between twelve six-hour increments and a 72-hour hyetograph:
 * periodSequence recovers which period holds each increment, and CellHyetograph lays a cell's own
 * increments out in such an order. The cell takes its interval, multiplier and sequence from
 * StormTiming and its depths from PatternDepths; build then blends those depths by the weights it
 * is given and fills a buffer the caller has sized to steps(). Sequence entries count periods from
 * 1, so each use as an index subtracts 1. Intervals under six hours also need the cumulative
 * depth-duration curves.
 */
#include "grid/cell_hyetograph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <vector>

#include "grid/period_sequence.h"

namespace kavri::grid {
namespace {

// All different and falling, so a period's total points to exactly one increment; equal values
// would leave the recovered sequence ambiguous.
const std::array<double, kPeriods> kIncrements = {6.0, 3.0, 2.0, 1.5, 1.0, 0.9,
                                                  0.8, 0.7, 0.6, 0.5, 0.4, 0.3};

TEST(PeriodSequence, EachIncrementToThePeriodHoldingIt) {
    // Two intervals a period; the periods of the increments 5, 6, 8, 4, ...
    const std::array<int16_t, kPeriods> seq = {5, 6, 8, 4, 9, 3, 10, 2, 11, 1, 12, 7};
    std::vector<float> hyet(24, 0.0f);
    for (std::size_t k = 0; k < kPeriods; ++k) {
        const std::size_t p = std::size_t(seq[k] - 1);
        // The first increment, 6.0, belongs to period 5, so slots 8 and 9 get 4.5 and 1.5. Neither
        // equals the increment: only their sum does.
        hyet[2 * p] = float(kIncrements[k] * 0.75);
        hyet[2 * p + 1] = float(kIncrements[k] * 0.25);
    }
    EXPECT_EQ(periodSequence(hyet, 2, kIncrements), seq);
    // 23 values cannot fill twelve periods of two intervals.
    EXPECT_THROW(periodSequence(std::vector<float>(23, 0.0f), 2, kIncrements),
                 std::invalid_argument);
}

TEST(CellHyetograph, SixHourIntervalPutsTheCellsIncrementsInTheirPeriods) {
    PatternDepths depths;
    std::array<double, kPeriods> outer{};
    for (std::size_t k = 0; k < kPeriods; ++k) outer[k] = kIncrements[k] / 2.0;
    depths.increments = {kIncrements, outer};
    StormTiming timing;
    timing.multiplier = 1.5f;
    CellHyetograph cell(timing, depths);
    ASSERT_EQ(cell.steps(), 12u);
    std::vector<float> out(12);
    // The outer depths are half the inner ones, so the blend is 0.25 + 0.75 * 0.5 = 0.625. The
    // largest value is then 6.0 * 0.625 * 1.5 = 5.625.
    const std::vector<double> weights = {0.25, 0.75};  // 5/8 of the inner depths
    cell.build(weights, out);
    for (std::size_t k = 0; k < kPeriods; ++k) {
        EXPECT_FLOAT_EQ(out[std::size_t(timing.sequence[k] - 1)],
                        float(kIncrements[k] * 0.625) * 1.5f);
    }
}

TEST(CellHyetograph, UnderSixHoursThePeriodTotalsAreTheCellsIncrements) {
    // A cumulative curve: 1-hour depth 40 % of the 6-hour one, then the
    // increments accumulated.
    std::array<double, kDurations> curve{};
    const double sixHour = kIncrements[0];
    const std::array<double, 7> shortFractions = {0.08, 0.14, 0.19, 0.28, 0.40, 0.60, 0.75};
    for (std::size_t c = 0; c < 7; ++c) curve[c] = shortFractions[c] * sixHour;
    double sum = 0.0;
    // Adds to sum and stores it in one step: curve[7] is 6.0, curve[8] is 9.0 and the last entry
    // 17.7. The seven shorter durations come before these.
    for (std::size_t n = 0; n < kPeriods; ++n) curve[7 + n] = (sum += kIncrements[n]);
    PatternDepths depths;
    depths.increments = {kIncrements};
    depths.durations = {curve};
    StormTiming timing;
    timing.intervalMinutes = 15.0f;
    CellHyetograph cell(timing, depths);
    ASSERT_EQ(cell.steps(), 288u);
    ASSERT_EQ(cell.perPeriod(), 24u);
    std::vector<float> out(288);
    cell.build(std::vector<double>{0.5}, out);
    for (std::size_t k = 0; k < kPeriods; ++k) {
        const std::size_t p = std::size_t(timing.sequence[k] - 1);
        // Summed in float over 24 intervals, hence the tolerance below instead of an exact match.
        const float total =
            std::accumulate(out.begin() + long(24 * p), out.begin() + long(24 * p + 24), 0.0f);
        EXPECT_NEAR(total, kIncrements[k] * 0.5, 1e-4) << k;
    }
    // The peak period (7) holds its largest interval just after its middle.
    const auto peak = out.begin() + 6 * 24;
    // Offset 12 of 24 is the interval that starts three hours into the period.
    EXPECT_EQ(std::max_element(peak, peak + 24) - peak, 12);
}

TEST(CellHyetograph, RefusesWhatNoStormHas) {
    PatternDepths depths;
    depths.increments = {kIncrements};
    StormTiming timing;
    // Seven minutes do not divide the 360 of a period.
    timing.intervalMinutes = 7.0f;
    EXPECT_THROW(CellHyetograph(timing, depths), std::invalid_argument);
    timing.intervalMinutes = 60.0f;  // no depth-duration table
    EXPECT_THROW(CellHyetograph(timing, depths), std::invalid_argument);
    // Back to an interval that needs no table, so that only the sequence entry 13, beyond the
    // twelve periods, can cause the throw.
    timing.intervalMinutes = 360.0f;
    timing.sequence[3] = 13;
    EXPECT_THROW(CellHyetograph(timing, depths), std::invalid_argument);
}

}  // namespace
}  // namespace kavri::grid
