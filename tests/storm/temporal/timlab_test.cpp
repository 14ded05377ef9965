/*
 * Checks the clock labels TIMLAB writes for the interval ends of one day, first from a table of
 * interval lengths with selected positions, then for an interval of zero minutes.
 */
#include "storm/temporal/timlab.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kavri {
namespace {

TEST(Timlab, LabelsAtTheEndOfEachIntervalUpTo2400) {
    struct Case {
        int32_t minutes;
        int count;
        std::vector<std::pair<int, std::string>> labels;  // (m, TIMLBL(m))
    };
    // Label m is the time m x minutes after midnight as hhmm: 15 x 90 = 1350 minutes reads 2230.
    // The end of the day reads 2400, not 0000.
    const Case cases[] = {
        {60, 24, {{1, "0100"}, {2, "0200"}, {12, "1200"}, {24, "2400"}}},
        {360, 4, {{1, "0600"}, {2, "1200"}, {3, "1800"}, {4, "2400"}}},
        {5, 288, {{1, "0005"}, {11, "0055"}, {12, "0100"}, {13, "0105"}, {288, "2400"}}},
        {15, 96, {{3, "0045"}, {4, "0100"}, {95, "2345"}, {96, "2400"}}},
        {90, 16, {{1, "0130"}, {2, "0300"}, {15, "2230"}, {16, "2400"}}},
        {120, 12, {{1, "0200"}, {12, "2400"}}},
    };
    for (const Case& c : cases) {
        ClockLabels TIMLBL;
        TIMLAB(TIMLBL, c.minutes);
        for (const auto& [m, text] : c.labels) {
            EXPECT_EQ(TIMLBL(m), text) << "minutes " << c.minutes << ", m = " << m;
        }
        // The slot after the day's last label must stay empty; a count equal to MAXLBL has no such
        // slot.
        if (c.count < MAXLBL) {
            EXPECT_EQ(TIMLBL(c.count + 1), "") << "minutes " << c.minutes;
        }
    }
}

TEST(Timlab, AnIntervalUnderAMinuteLabelsNothing) {
    ClockLabels TIMLBL;
    TIMLAB(TIMLBL, 0);
    EXPECT_EQ(TIMLBL(1), "");
}

}  // namespace
}  // namespace kavri
