/*
 * Tests how the current time is read: the year and day of the year from a fixed clock, and the
 * default clock under SOURCE_DATE_EPOCH. The environment belongs to the whole process, so the
 * tests that set the variable do it through an object whose destructor restores it.
 */
#include "dates/date_clock.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <string>

#include "fixed_clock.h"

namespace kavri {
namespace {

TEST(DateClock, DayOfTheYear) {
    struct Case {
        ClockReading today;
        int16_t dayOfYear;
    };
    // 1900 is no leap year and 2000 is one: 1 March is day 31 + 28 + 1 = 60 in the first and 31 +
    // 29 + 1 = 61 in the second.
    const std::array<Case, 5> cases = {{
        {{1999, 1, 1, 0, 0, 0}, 1},
        {{1999, 12, 31, 23, 59, 59}, 365},
        {{2000, 3, 1, 12, 0, 0}, 61},
        {{2000, 12, 31, 12, 0, 0}, 366},
        {{1900, 3, 1, 12, 0, 0}, 60},
    }};
    for (const Case& c : cases) {
        const testing::FixedClock clock(c.today);
        int16_t year = 0;
        int16_t dayOfYear = 0;
        CURDAY(clock, year, dayOfYear);
        EXPECT_EQ(year, c.today.year);
        EXPECT_EQ(dayOfYear, c.dayOfYear) << c.today.year << "-" << c.today.month;
    }
}

// Sets SOURCE_DATE_EPOCH for one test and puts the previous value back.
class SourceDateEpoch {
  public:
    explicit SourceDateEpoch(const char* value) {
        // The value is copied because setenv may invalidate the pointer that getenv returned.
        if (const char* old = std::getenv("SOURCE_DATE_EPOCH")) saved_ = old;
        setenv("SOURCE_DATE_EPOCH", value, 1);
    }
    ~SourceDateEpoch() {
        if (saved_) {
            setenv("SOURCE_DATE_EPOCH", saved_->c_str(), 1);
        } else {
            unsetenv("SOURCE_DATE_EPOCH");
        }
    }

  private:
    // Empty when the variable was not set, which differs from set to an empty text.
    std::optional<std::string> saved_;
};

TEST(DateClock, DefaultHonoursSourceDateEpochAsUtc) {
    const SourceDateEpoch epoch("920642829");
    const ClockReading now = readClock(kSystemClock);
    EXPECT_EQ((std::array{now.year, now.month, now.day, now.hour, now.minute, now.second}),
              (std::array<int16_t, 6>{1999, 3, 5, 14, 7, 9}));
}

TEST(DateClock, InvalidSourceDateEpochIsIgnored) {
    for (const char* value : {"12abc", "", "-", "99999999999999999999999"}) {
        const SourceDateEpoch epoch(value);
        const ClockReading now = readClock(kSystemClock);
        EXPECT_NE(now.year, 1970) << value;  // the real clock, not a parsed prefix
        EXPECT_GE(now.month, 1);
        EXPECT_LE(now.month, 12);
    }
}

TEST(DateClock, AnEmptySourceRestoresTheDefault) {
    // Second 0 lies in 1970, so that year shows the default clock in use again after the 2024
    // source.
    const SourceDateEpoch epoch("0");
    EXPECT_EQ(readClock([] { return ClockReading{2024, 7, 15, 9, 30, 0}; }).year, 2024);
    EXPECT_EQ(readClock(kSystemClock).year, 1970);
}

}  // namespace
}  // namespace kavri
