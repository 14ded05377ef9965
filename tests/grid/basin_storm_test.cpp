#include "grid/basin_storm.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace kavri::grid {
namespace {

StormRow row(const std::string& label, double area, bool stormArea = false) {
    StormRow r;
    r.label = label;
    r.ellipse = {area, 1.0, 0.4};
    r.stormArea = stormArea;
    return r;
}

std::string labels(const std::vector<StormRow>& rows) {
    std::string out;
    for (const StormRow& r : rows) out += r.label;
    return out;
}

TEST(VolumeOrder, TheStormAreaRowAmongTheIsohyetsByArea) {
    const std::vector<StormRow> standard = {row("A", 10), row("B", 25), row("C", 50),
                                            row("D", 100)};
    struct Case {
        double stormArea;
        const char* order;
    };
    // After every standard row of no larger area; never before the first.
    for (const Case& c : {Case{30, "AB+CD"}, Case{50, "ABC+D"}, Case{10, "A+BCD"}, Case{5, "A+BCD"},
                          Case{400, "ABCD+"}}) {
        std::vector<StormRow> rows = standard;
        rows.push_back(row("+", c.stormArea, true));
        EXPECT_EQ(labels(volumeOrder(rows)), c.order) << c.stormArea;
    }
    EXPECT_THROW(volumeOrder(standard), std::invalid_argument);
}

// A storm of two isohyets at a 6-hour interval whose hyetograph is the
// one its averages give with the default sequence.
BasinStorm sixHourStorm() {
    BasinStorm s;
    s.rows = {row("A", 10), row("+", 20, true)};
    for (std::size_t k = 0; k < kPeriods; ++k) s.averageIncrements[k] = 12.0 - double(k);
    s.multiplier = 1.25f;
    s.hyetograph.assign(12, 0.0f);
    const StormTiming defaults;
    for (std::size_t k = 0; k < kPeriods; ++k) {
        s.hyetograph[std::size_t(defaults.sequence[k] - 1)] =
            float(s.averageIncrements[k]) * s.multiplier;
    }
    return s;
}

TEST(StormTiming, TheSequenceOfTheBasinsHyetograph) {
    const StormTiming t = stormTiming(sixHourStorm());
    EXPECT_EQ(t.sequence, StormTiming{}.sequence);
    EXPECT_FLOAT_EQ(t.multiplier, 1.25f);
}

TEST(StormTiming, RefusesAHyetographItsAveragesDoNotGive) {
    BasinStorm s = sixHourStorm();
    s.hyetograph[6] *= 1.01f;  // the peak no longer the largest average
    EXPECT_THROW(stormTiming(s), std::invalid_argument);
    s = sixHourStorm();
    s.hyetograph.pop_back();
    EXPECT_THROW(stormTiming(s), std::invalid_argument);
    s = sixHourStorm();
    s.intervalMinutes = 60.0f;  // no depth-duration averages
    s.hyetograph.assign(72, 0.0f);
    EXPECT_THROW(stormTiming(s), std::invalid_argument);
}

}  // namespace
}  // namespace kavri::grid
