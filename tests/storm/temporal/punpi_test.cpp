#include "export/punpi.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/io_error.h"
#include "records/storm_interval.h"
#include "temporal_fixture.h"

namespace kavri {
namespace {

class PunpiTest : public test::TemporalFixture {
  protected:
    void punch(const std::vector<float>& values, float ratio = 1.0f, float tint = 360.0f) {
        PUNPI(ctx, values, static_cast<int16_t>(values.size()), "  BASIN1", ratio,
              stormInterval(tint).wholeMinutes);
    }
};

TEST_F(PunpiTest, HeadingCardWithTheRatioOnlyWhenNotOne) {
    struct Case {
        float ratio;
        float tint;
        const char* heading;
    };
    const Case cases[] = {
        {1.0f, 360.0f, "  BASIN1         INTERVAL = 360 MIN"},
        {1.1f, 60.0f, "  BASIN1         INTERVAL =  60 MIN         RATIO =    1.10"},
        {0.995f, 5.0f, "  BASIN1         INTERVAL =   5 MIN         RATIO =    1.00"},
        {1234.5f, 15.9f, "  BASIN1         INTERVAL =  15 MIN         RATIO = 1234.50"},
    };
    for (const Case& c : cases) {
        ctx.units.open(ctx.cardio.IPUN, "", OpenStatus::Scratch);
        punch({}, c.ratio, c.tint);
        const test::Lines cards = punchCards();
        ASSERT_FALSE(cards.empty());
        EXPECT_EQ(cards[0], c.heading) << "ratio " << c.ratio;
    }
}

// The default format: "PI", one value in F6.3 and nine in F8.3 per card.
TEST_F(PunpiTest, TenValuesToADefaultCard) {
    punch({0.15f, 0.22f, 0.31f, 0.44f, 0.71f, 1.48f, 3.62f, 0.97f, 0.55f, 0.37f, 0.26f, 0.18f});
    const test::Lines expected = {
        "  BASIN1         INTERVAL = 360 MIN",
        "PI 0.150   0.220   0.310   0.440   0.710   1.480   3.620   0.970   0.550   0.370",
        "PI 0.260   0.180",
    };
    EXPECT_EQ(punchCards(), expected);
}

TEST_F(PunpiTest, SeventyTwoValuesOnEightCards) {
    std::vector<float> values;
    for (int m = 1; m <= 72; ++m) values.push_back(0.001f * static_cast<float>(m));
    punch(values, 1.0f, 60.0f);
    const test::Lines cards = punchCards();
    ASSERT_EQ(cards.size(), 1u + 8u);
    EXPECT_EQ(cards[1],
              "PI 0.001   0.002   0.003   0.004   0.005   0.006   0.007   0.008   "
              "0.009   0.010");
    EXPECT_EQ(cards[8], "PI 0.071   0.072");
}

// Below 100 the first field holds the value, below 10000 the others; wider
// values are punched as asterisks over the field.
TEST_F(PunpiTest, ValuesTooWideAreAsterisks) {
    punch({99.9994f, 9999.999f, 100.0f, 10000.0f});
    const test::Lines cards = punchCards();
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[1], "PI99.9999999.999 100.000********");

    ctx.units.open(ctx.cardio.IPUN, "", OpenStatus::Scratch);
    punch({100.0f});
    EXPECT_EQ(punchCards().at(1), "PI******");
}

// A format of the deck: values under it, each new card restarting at the
// last top-level group.
TEST_F(PunpiTest, RunTimeFormatWithReversion) {
    ctx.punopt.PUNFMT = "(2X,'QX',(4F6.2))";
    ctx.punopt.PUNFMT.resize(72, ' ');
    punch({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    const test::Lines expected = {
        "  BASIN1         INTERVAL = 360 MIN",
        "  QX  1.00  2.00  3.00  4.00",
        "  5.00  6.00  7.00  8.00",
        "  9.00 10.00",
    };
    EXPECT_EQ(punchCards(), expected);
}

// Every computed basin appends its heading and cards.
TEST_F(PunpiTest, BasinsAppendInTurn) {
    punch({0.5f, 0.25f});
    PUNPI(ctx, std::vector<float>{0.125f}, 1, "  BASIN2", 1.1f, 360);
    const test::Lines expected = {
        "  BASIN1         INTERVAL = 360 MIN",
        "PI 0.500   0.250",
        "  BASIN2         INTERVAL = 360 MIN         RATIO =    1.10",
        "PI 0.125",
    };
    EXPECT_EQ(punchCards(), expected);
}

// A format that cannot punch the values stops the run as the formatted
// output would; nothing is punched.
TEST_F(PunpiTest, UnusableFormatStopsTheRun) {
    for (const char* format : {"('PI',F6.3,9F8.3", "('PI')", "(F6.Q)"}) {
        ctx.punopt.PUNFMT = format;
        ctx.punopt.PUNFMT.resize(72, ' ');
        EXPECT_THROW(punch({1.0f}), IoRuntimeError) << format;
    }
    EXPECT_TRUE(punchCards().empty());
}

TEST_F(PunpiTest, MoreValuesThanGivenIsRefused) {
    EXPECT_THROW(PUNPI(ctx, std::vector<float>{1.0f}, 2, "  BASIN1", 1.0f, 360), std::out_of_range);
}

}  // namespace
}  // namespace kavri
