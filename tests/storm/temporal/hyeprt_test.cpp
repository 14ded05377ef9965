#include "storm/temporal/hyeprt.h"

#include <gtest/gtest.h>

#include <string>

#include "records/storm_interval.h"
#include "temporal_fixture.h"

namespace kavri {
namespace {

const std::string kHeading1 = " TIME  PRECIPITATION";
const std::string kHeading2 = "        INCR   TOTAL";

std::string fourTimes(const std::string& text) {
    const std::string group = std::string(8, ' ') + text;
    return group + group + group + group;
}

// One period's entry of a line: label, increment and running total.
std::string entry(const char* label, const char* incr, const char* total) {
    return std::string(9, ' ') + label + "  " + incr + "   " + total;
}

test::Lines dayHeading(int day) {
    return {"", "", " DAY " + std::to_string(day), fourTimes(kHeading1), fourTimes(kHeading2), ""};
}

class HyeprtTest : public test::TemporalFixture {
  protected:
    Hyetograph HYET;
};

// Hourly values 0.01, 0.02, ..., 0.72 inches: day d's line r shows hours
// r, r + 6, r + 12 and r + 18 of the day with the running totals
// 0.01·m(m + 1)/2 from the storm start; the 6-hour totals of day 1 are 0.21,
// 0.57, 0.93 and 1.29; the total at the end of day 3 is 26.28, the sum of all
// values.
TEST_F(HyeprtTest, HourlyDaysWithTheirSixHourTotals) {
    for (int m = 1; m <= 72; ++m) HYET(m) = 0.01f * static_cast<float>(m);
    ctx.cardio.LINES = 20;  // 45 more lines do not fit
    HYEPRT(ctx, HYET, stormInterval(60.0f), "  BASIN1");
    const test::Lines lines = takeReport();

    test::Lines expected = {"1", "", "",
                            std::string(40, ' ') + " PROBABLE MAXIMUM STORM FOR   BASIN1"};
    const test::Lines day1 = dayHeading(1);
    expected.insert(expected.end(), day1.begin(), day1.end());
    expected.push_back(entry("0100", " 0.01", " 0.01") + entry("0700", " 0.07", " 0.28") +
                       entry("1300", " 0.13", " 0.91") + entry("1900", " 0.19", " 1.90"));
    ASSERT_GE(lines.size(), expected.size());
    EXPECT_EQ(test::Lines(lines.begin(), lines.begin() + static_cast<long>(expected.size())),
              expected);
    ASSERT_EQ(lines.size(), 4u + 3u * 14u);
    EXPECT_EQ(lines[4 + 11], entry("0600", " 0.06", " 0.21") + entry("1200", " 0.12", " 0.78") +
                                 entry("1800", " 0.18", " 1.71") + entry("2400", " 0.24", " 3.00"));
    EXPECT_EQ(lines[4 + 12], "");
    EXPECT_EQ(lines[4 + 13], "   6-HR TOTAL   0.21" + std::string(23, ' ') + " 0.57" +
                                 std::string(23, ' ') + " 0.93" + std::string(23, ' ') + " 1.29");
    EXPECT_EQ(test::Lines(lines.begin() + 4 + 28, lines.begin() + 4 + 34), dayHeading(3));
    EXPECT_EQ(lines[4 + 39], entry("0600", " 0.54", "14.85") + entry("1200", " 0.60", "18.30") +
                                 entry("1800", " 0.66", "22.11") + entry("2400", " 0.72", "26.28"));
    EXPECT_EQ(lines.back(), "   6-HR TOTAL   3.09" + std::string(23, ' ') + " 3.45" +
                                std::string(23, ' ') + " 3.81" + std::string(23, ' ') + " 4.17");
    // The title is not counted; each day is 6 heading lines, 6 lines and 2.
    EXPECT_EQ(ctx.cardio.LINES, 1 + 3 * 14);
}

// At 6 hours a day is one line of its four periods, without 6-hour totals.
TEST_F(HyeprtTest, SixHourDaysAreOneLine) {
    for (int m = 1; m <= 12; ++m) HYET(m) = static_cast<float>(m);
    HYEPRT(ctx, HYET, stormInterval(360.0f), "SIX");
    const test::Lines lines = takeReport();
    ASSERT_EQ(lines.size(), 3u + 3u * 7u);
    EXPECT_EQ(lines[2], std::string(40, ' ') + " PROBABLE MAXIMUM STORM FOR SIX     ");
    EXPECT_EQ(lines[3 + 14 + 6], entry("0600", " 9.00", "45.00") + entry("1200", "10.00", "55.00") +
                                     entry("1800", "11.00", "66.00") +
                                     entry("2400", "12.00", "78.00"));
    EXPECT_EQ(ctx.cardio.LINES, 3 * 7);
}

// At 5 minutes a day needs 80 lines: each starts a page of its own.
TEST_F(HyeprtTest, FiveMinuteDaysEachOnANewPage) {
    for (int m = 1; m <= 864; ++m) HYET(m) = 0.002f;
    HYEPRT(ctx, HYET, stormInterval(5.0f), "  BASIN1");
    const test::Lines lines = takeReport();
    ASSERT_EQ(lines.size(), 1u + 3u + 3u * (1u + 80u));
    for (int d = 0; d < 3; ++d) {
        EXPECT_EQ(lines[4 + 81 * d], "1") << "day " << d + 1;
        EXPECT_EQ(lines[4 + 81 * d + 3], " DAY " + std::to_string(d + 1));
    }
    EXPECT_EQ(lines[4 + 7], entry("0005", " 0.00", " 0.00") + entry("0605", " 0.00", " 0.15") +
                                entry("1205", " 0.00", " 0.29") + entry("1805", " 0.00", " 0.43"));
    EXPECT_EQ(lines[4 + 7 + 71].substr(0, 28), entry("0600", " 0.00", " 0.14"));
    EXPECT_EQ(lines.back().substr(0, 20), "   6-HR TOTAL   0.14");
    EXPECT_EQ(ctx.cardio.LINES, 1 + 80);
}

}  // namespace
}  // namespace kavri
