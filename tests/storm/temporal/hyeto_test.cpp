#include "storm/temporal/hyeto.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "records/storm_interval.h"
#include "storm/pmp/crvfit.h"
#include "storm/pmp/crvint.h"
#include "storm/temporal/depth_duration.h"
#include "temporal_fixture.h"

namespace kavri {
namespace {

constexpr float kTolerance = 1e-5f;

class HyetoTest : public test::TemporalFixture {
  protected:
    // A concave basin-average curve: 10 inches over 72 hours, rising fast.
    HyetoTest() {
        for (int c = 1; c <= NDUR; ++c) {
            AVGDD(c) = static_cast<float>(10.0 * (1.0 - std::exp(-DURMIN(c) / 720.0)));
        }
    }

    void run(float tint, const Array1<int16_t, 12>& seq) {
        HYETO(ctx,
              {.interval = stormInterval(tint),
               .DURMIN = DURMIN.values(),
               .AVGDD = AVGDD.values(),
               .NVAL = NDUR,
               .SEQ = seq},
              HYET);
    }

    // The fitted curve at t minutes, read off the curve routines themselves.
    float curve(float t) {
        CRVCOM crv;
        int16_t ierr = 0;
        float slope = 0.0f;
        CRVFIT(ctx, crv, {.IPRT = 0, .NVAL = NDUR, .X = DURMIN.values(), .Y = AVGDD.values()},
               ierr);
        return CRVINT(
            ctx, crv,
            {.IEXTR = 1, .NVAL = NDUR, .X = DURMIN.values(), .Y = AVGDD.values(), .XIN = t}, slope,
            ierr);
    }

    // The 6-hour increment n (1 the largest) of the table.
    float sixHourIncrement(int n) const {
        const int column = kSixHourColumn + n - 1;
        return AVGDD(column) - (n == 1 ? 0.0f : AVGDD(column - 1));
    }

    float periodSum(int period, int nsub) const {
        float sum = 0.0f;
        for (int j = 1; j <= nsub; ++j) sum += HYET((period - 1) * nsub + j);
        return sum;
    }

    DurationAverages AVGDD;
    Hyetograph HYET;
};

const Array1<int16_t, 12> kDefaultSequence =
    makeArray1<int16_t, 12>(7, 6, 8, 5, 9, 4, 10, 3, 11, 2, 12, 1);

// Hourly: the six hours of the peak period 7 take the increments of the
// first six hours of the curve at 4, 3, 5, 2, 6, 1; period 6, before the
// peak, takes hours 7 to 12 growing towards it; period 8 takes hours 13 to 18
// shrinking away from it; period 5 (fourth largest) hours 19 to 24 reversed.
TEST_F(HyetoTest, HourlyIncrementsAroundThePeak) {
    run(60.0f, kDefaultSequence);
    struct Period {
        int period;
        int firstHour;               // of the curve, 1..24
        std::vector<int> positions;  // of the hours in order
    };
    const Period shaped[] = {
        {7, 1, {4, 3, 5, 2, 6, 1}},
        {6, 7, {6, 5, 4, 3, 2, 1}},
        {8, 13, {1, 2, 3, 4, 5, 6}},
        {5, 19, {6, 5, 4, 3, 2, 1}},
    };
    for (const Period& p : shaped) {
        for (int j = 1; j <= 6; ++j) {
            const float hour = static_cast<float>(p.firstHour + j - 1);
            // The storm starts from nothing, not from the curve held below 5 minutes.
            const float before = hour == 1.0f ? 0.0f : curve(60.0f * (hour - 1.0f));
            const float expected = curve(60.0f * hour) - before;
            EXPECT_NEAR(HYET((p.period - 1) * 6 + p.positions[j - 1]), expected, kTolerance)
                << "period " << p.period << ", hour " << hour;
        }
    }
    // The first hour of the curve is its tabulated 1-hour depth.
    EXPECT_NEAR(HYET(6 * 6 + 4), AVGDD(5), kTolerance);
    // The fifth to twelfth increments spread evenly over their periods.
    const int evenPeriods[] = {9, 4, 10, 3, 11, 2, 12, 1};
    for (int n = 5; n <= 12; ++n) {
        const int period = evenPeriods[n - 5];
        for (int j = 1; j <= 6; ++j) {
            EXPECT_NEAR(HYET((period - 1) * 6 + j), sixHourIncrement(n) / 6.0f, kTolerance)
                << "period " << period;
        }
    }
}

// At every interval and peak position, each period holds its 6-hour
// increment, the shaped periods rise towards the peak and fall after it,
// the largest value of the storm lies just after the middle of the peak
// period, and the storm adds up to the 72-hour depth.
TEST_F(HyetoTest, PeriodsKeepTheirSixHourIncrements) {
    const Array1<int16_t, 12> sequences[] = {
        kDefaultSequence,
        makeArray1<int16_t, 12>(5, 6, 7, 8, 4, 9, 3, 10, 2, 11, 1, 12),
        makeArray1<int16_t, 12>(12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1),
    };
    for (float tint : {5.0f, 10.0f, 15.0f, 30.0f, 60.0f, 120.0f, 180.0f}) {
        for (const auto& seq : sequences) {
            HYET = Hyetograph{};
            run(tint, seq);
            const int nsub = static_cast<int>(360.0f / tint + 0.5f);
            SCOPED_TRACE(::testing::Message() << "TINT " << tint << ", peak " << seq(1));
            float total = 0.0f;
            for (int n = 1; n <= 12; ++n) {
                EXPECT_NEAR(periodSum(seq(n), nsub), sixHourIncrement(n), 1e-4f) << "n = " << n;
            }
            for (int m = 1; m <= 12 * nsub; ++m) total += HYET(m);
            EXPECT_NEAR(total, AVGDD(NDUR), 1e-4f);

            const int peak = seq(1);
            int largest = 1;
            for (int m = 1; m <= 12 * nsub; ++m) {
                if (HYET(m) > HYET(largest)) largest = m;
            }
            EXPECT_EQ(largest, (peak - 1) * nsub + nsub / 2 + 1);
            for (int n = 2; n <= 4; ++n) {
                const int off = (seq(n) - 1) * nsub;
                for (int j = 1; j < nsub; ++j) {
                    if (seq(n) < peak) {
                        EXPECT_LE(HYET(off + j), HYET(off + j + 1) + 1e-7f) << "before the peak";
                    } else {
                        EXPECT_GE(HYET(off + j), HYET(off + j + 1) - 1e-7f) << "after the peak";
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace kavri
