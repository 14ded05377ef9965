// A cell's hyetograph, built from the cell's own depths exactly as the
// basin's is built from its averages: at a 6-hour interval each increment
// goes to its period; under 6 hours the cell's depth-duration curve is read
// off at the interval by the same routine as the basin's curve.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "grid/period_sequence.h"

namespace kavri::grid {

inline constexpr std::size_t kDurations = 19;

struct StormTiming {
    float intervalMinutes = 360.0f;
    std::array<int16_t, kPeriods> sequence{7, 6, 8, 5, 9, 4, 10, 3, 11, 2, 12, 1};
    float multiplier = 1.0f;
};

// Per isohyet (the rows of the field): the twelve 6-hour increments, largest
// first, and under a 6-hour interval the cumulative depths of the 19
// durations of the depth-duration table.
struct PatternDepths {
    std::vector<std::array<double, kPeriods>> increments;
    std::vector<std::array<double, kDurations>> durations;
};

class CellHyetograph {
  public:
    // Throws std::invalid_argument for an interval the storm cannot have or
    // a depth-duration table missing under 6 hours.
    CellHyetograph(const StormTiming& timing, PatternDepths depths);
    ~CellHyetograph();
    CellHyetograph(const CellHyetograph&) = delete;
    CellHyetograph& operator=(const CellHyetograph&) = delete;

    std::size_t steps() const { return steps_; }
    std::size_t perPeriod() const { return perPeriod_; }

    // The hyetograph of a cell whose field is the weighted sum of the rows
    // (`weights`, one per row): `steps()` values, inches, in time order.
    void build(std::span<const double> weights, std::span<float> out);

  private:
    struct Routine;
    StormTiming timing_;
    PatternDepths depths_;
    std::size_t steps_ = 0;
    std::size_t perPeriod_ = 0;
    std::unique_ptr<Routine> routine_;
};

}  // namespace kavri::grid
