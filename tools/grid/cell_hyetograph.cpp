/*
 * Builds one cell's depth series from its weights over the pattern rows, by one of two paths
 * chosen by the interval. At 6 hours the weighted increments go straight to their periods; under 6
 * hours a weighted depth-duration curve goes through HYETO. The constructor checks the timing and
 * fixes the step counts once, and build then reuses the same Routine for cell after cell, so one
 * object must not run build on two threads at once.
 */
#include "grid/cell_hyetograph.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

#include "records/context.h"
#include "records/depth_duration.h"
#include "records/hyetograph.h"
#include "records/storm_interval.h"
#include "storm/temporal/hyeto.h"

namespace kavri::grid {

// The storm's own hyetograph routine, with a context of its own whose report
// goes nowhere (the curve's messages are not wanted here).
struct CellHyetograph::Routine {
    // The streams stand before ctx because members are initialised in declaration order and ctx is
    // constructed from them.
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    ProgramContext ctx{in, out, err};
    StormInterval interval;
    Array1<int16_t, 12> sequence;
    Hyetograph hyetograph;
};

CellHyetograph::CellHyetograph(const StormTiming& timing, PatternDepths depths)
    : timing_(timing), depths_(std::move(depths)), routine_(std::make_unique<Routine>()) {
    const float t = timing.intervalMinutes;
    // The negated comparisons also refuse a NaN. An interval of 60 passes, as 360 / 60 leaves
    // nothing; 50 fails with a remainder of 10.
    if (!(t >= 5.0f) || !(t <= 360.0f) || std::fmod(360.0f, t) != 0.0f) {
        throw std::invalid_argument("the storm's interval must divide 6 hours");
    }
    // build uses period - 1 as an index into its output, so a value outside 1..12 would write out
    // of bounds.
    for (int16_t period : timing.sequence) {
        if (period < 1 || period > 12) throw std::invalid_argument("a period out of 1..12");
    }
    routine_->interval = stormInterval(t);
    steps_ = static_cast<std::size_t>(routine_->interval.NORD);
    perPeriod_ = static_cast<std::size_t>(routine_->interval.computedPerPeriod);
    for (int k = 1; k <= 12; ++k) routine_->sequence(k) = timing.sequence[std::size_t(k - 1)];
    // build takes its row count from the increments and reads the durations with the same index,
    // so both tables need equally many rows.
    if (t < 360.0f && depths_.durations.size() != depths_.increments.size()) {
        throw std::invalid_argument("a storm under 6 hours needs its depth-duration table");
    }
}

// Defined here, where Routine is complete, because the unique_ptr needs the whole type to delete
// it.
CellHyetograph::~CellHyetograph() = default;

void CellHyetograph::build(std::span<const double> weights, std::span<float> out) {
    if (out.size() < steps_) throw std::invalid_argument("room for the hyetograph");
    const std::size_t rows = std::min(weights.size(), depths_.increments.size());
    if (timing_.intervalMinutes >= 360.0f) {
        for (std::size_t k = 0; k < kPeriods; ++k) {
            double d = 0.0;
            for (std::size_t r = 0; r < rows; ++r) d += weights[r] * depths_.increments[r][k];
            // With the default sequence the largest increment lands in period 7, out[6], and the
            // second in period 6, out[5].
            out[std::size_t(timing_.sequence[k] - 1)] = float(d) * timing_.multiplier;
        }
        return;
    }
    DurationAverages curve;
    for (std::size_t c = 0; c < kDurations; ++c) {
        double d = 0.0;
        for (std::size_t r = 0; r < rows; ++r) d += weights[r] * depths_.durations[r][c];
        curve(int(c) + 1) = float(d) * timing_.multiplier;
    }
    HYETO(routine_->ctx,
          {.interval = routine_->interval,
           .DURMIN = DURMIN.values(),
           .AVGDD = curve.values(),
           .NVAL = NDUR,
           .SEQ = routine_->sequence},
          routine_->hyetograph);
    for (std::size_t i = 0; i < steps_; ++i) out[i] = routine_->hyetograph(int(i) + 1);
}

}  // namespace kavri::grid
