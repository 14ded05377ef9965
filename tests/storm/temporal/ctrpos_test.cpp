#include "storm/temporal/ctrpos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace kavri {
namespace {

TEST(Ctrpos, PositionsOfTheLargestFirst) {
    struct Case {
        int16_t n;
        std::vector<int> positions;  // of J = 1..N
    };
    const Case cases[] = {
        {6, {4, 3, 5, 2, 6, 1}}, {3, {2, 1, 3}}, {1, {1}}, {2, {2, 1}}, {4, {3, 2, 4, 1}},
    };
    for (const Case& c : cases) {
        std::vector<int> got;
        for (int16_t j = 1; j <= c.n; ++j) got.push_back(CTRPOS(j, c.n));
        EXPECT_EQ(got, c.positions) << "N = " << c.n;
    }
}

// At every interval that divides 6 hours, the sub-increments of the peak
// period fill each of its intervals once, the largest just after the middle.
TEST(Ctrpos, EveryPeriodLengthIsFilledOnce) {
    for (int16_t n : {1, 2, 3, 4, 6, 8, 9, 12, 18, 24, 36, 72}) {
        std::vector<int> got;
        for (int16_t j = 1; j <= n; ++j) got.push_back(CTRPOS(j, n));
        EXPECT_EQ(got.front(), n / 2 + 1) << "N = " << n;
        std::sort(got.begin(), got.end());
        for (int i = 0; i < n; ++i) EXPECT_EQ(got[i], i + 1) << "N = " << n;
    }
}

}  // namespace
}  // namespace kavri
