// A log axis fitted to the data: its ends at 1, 2 or 5 times a power of
// ten around the values, the decades and the ends labelled, the minor
// ticks within the ends.
#include "figures/plot_frame.h"

#include <gtest/gtest.h>

namespace kavri::figures {
namespace {

TEST(LogAxisTest, EndsAtTheRoundValuesAroundTheData) {
    const struct {
        std::vector<double> values;
        double lo, hi;
        std::vector<double> ticks;
    } cases[] = {
        {{10, 200, 1000, 20000}, 10, 20000, {10, 100, 1000, 10000, 20000}},
        {{3, 700}, 2, 1000, {2, 5, 10, 20, 50, 100, 200, 500, 1000}},
        {{816.75, 1000}, 500, 1000, {500, 1000}},
        {{5}, 2, 10, {2, 5, 10}},      // a round value alone: a step either side
        {{0, -3, 7}, 5, 10, {5, 10}},  // values not above 0 are left out
    };
    for (const auto& c : cases) {
        const Axis a = Axis::fitting(c.values, true, false);
        EXPECT_DOUBLE_EQ(a.lo, c.lo) << c.values.front();
        EXPECT_DOUBLE_EQ(a.hi, c.hi) << c.values.front();
        const std::vector<double> ticks = a.ticks(10);
        ASSERT_EQ(ticks.size(), c.ticks.size()) << c.values.front();
        for (std::size_t i = 0; i < ticks.size(); ++i) {
            EXPECT_NEAR(ticks[i], c.ticks[i], 1e-9 * c.ticks[i]);
        }
        for (double m : a.minorTicks()) {
            EXPECT_TRUE(m > a.lo && m < a.hi) << m;
        }
    }
}

}  // namespace
}  // namespace kavri::figures
