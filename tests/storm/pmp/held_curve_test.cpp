// A fitted curve read by HeldCurve against the same curve read by CRVINT.
#include "storm/pmp/held_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "report_fixture.h"
#include "storm/pmp/crvfit.h"
#include "storm/pmp/crvint.h"

namespace kavri {
namespace {

class HeldCurveTest : public test::ReportFixture {};

bool sameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof(float)) == 0;
}

// Every table is fitted twice, once for each reader; each reading must give
// the same value, bit for bit, leave the interval search where CRVINT leaves
// it and print what CRVINT prints. The readings visit every point exactly,
// the middles of the intervals, both ends and beyond, going up and coming
// back down (so that the search wraps round), and a NaN.
TEST_F(HeldCurveTest, ReadsEveryPointAsCrvintDoes) {
    struct Case {
        std::string name;
        std::vector<float> x;
        std::vector<float> y;
        int16_t nval;  // as the readers are told; a fit of another count is refused
    };
    std::vector<Case> cases = {
        {"two points", {0, 360}, {0, 2.5f}, 2},
        {"isohyet within the storm",
         {0, 60, 360, 720, 1080, 1440},
         {0, 3.1f, 8.4f, 10.9f, 12.6f, 13.8f},
         6},
        {"isohyet beyond the storm", {0, 360, 720, 1080, 1440}, {0, 1.2f, 1.9f, 2.3f, 2.6f}, 5},
        {"a flat stretch and a fall", {0, 1, 2, 3, 4, 5}, {0, 1, 1, 1, 0.5f, 2}, 6},
        {"count other than the fit's", {0, 360, 720}, {0, 1, 2}, 2},
    };
    // The basin average of a depth-duration table, and a ragged table.
    Case average{"basin average", {}, {}, 19};
    for (int c = 0; c < 19; ++c) {
        const float minutes = c < 7 ? std::vector<float>{5, 10, 15, 30, 60, 120, 180}[c]
                                    : 360.0f * static_cast<float>(c - 6);
        average.x.push_back(minutes);
        average.y.push_back(9.0f * std::log1p(minutes / 40.0f));
    }
    cases.push_back(average);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    Case ragged{"ragged", {}, {}, 12};
    for (float x = -3.0f; ragged.x.size() < 12; x += 0.1f + unit(random)) {
        ragged.x.push_back(x);
        ragged.y.push_back(10.0f * unit(random) - 5.0f);
    }
    cases.push_back(ragged);
    Case longTable{"more points than read directly", {}, {}, HeldCurve::kMaxPoints + 8};
    for (int i = 0; i < longTable.nval; ++i) {
        longTable.x.push_back(static_cast<float>(i * i));
        longTable.y.push_back(std::sqrt(static_cast<float>(i)));
    }
    cases.push_back(longTable);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto fitted = static_cast<int16_t>(c.x.size());
        CRVCOM plain;
        CRVCOM held;
        int16_t ierr = 0;
        CRVFIT(ctx, plain, {.IPRT = 0, .NVAL = fitted, .X = c.x, .Y = c.y}, ierr);
        ASSERT_EQ(ierr, 0);
        CRVFIT(ctx, held, {.IPRT = 0, .NVAL = fitted, .X = c.x, .Y = c.y}, ierr);
        HeldCurve curve(ctx, held, c.x, c.y, c.nval);

        std::vector<float> readings;
        const float first = c.x.front();
        const float end = c.x.back();
        readings.push_back(first - 1.0f);
        for (std::size_t i = 0; i < c.x.size(); ++i) {
            readings.push_back(c.x[i]);
            if (i + 1 < c.x.size()) readings.push_back((c.x[i] + c.x[i + 1]) / 2.0f);
        }
        readings.push_back(end + 1.0f);
        for (std::size_t i = c.x.size(); i-- > 0;) readings.push_back(c.x[i]);
        readings.push_back(std::numeric_limits<float>::quiet_NaN());
        readings.push_back((first + end) / 2.0f);

        for (const float xin : readings) {
            float slope = 0.0f;
            const float expected =
                CRVINT(ctx, plain, {.IEXTR = 1, .NVAL = c.nval, .X = c.x, .Y = c.y, .XIN = xin},
                       slope, ierr);
            const std::vector<std::string> expectedLines = takeLines();
            const float got = curve.at(xin);
            EXPECT_TRUE(sameBits(got, expected))
                << "at " << xin << ": " << got << " vs " << expected;
            EXPECT_EQ(held.LASTK, plain.LASTK) << "at " << xin;
            EXPECT_EQ(takeLines(), expectedLines) << "at " << xin;
        }
    }
}

}  // namespace
}  // namespace kavri
