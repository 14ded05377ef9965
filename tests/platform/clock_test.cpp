/*
 * Checks how the clock gets its time: epoch seconds become a UTC date, epoch text is parsed
 * strictly, and a Clock takes its reading from an override, else from SOURCE_DATE_EPOCH, else from
 * the system. The environment belongs to the whole process, so the tests that depend on the
 * variable set it through a scoped guard that puts the former value back. The guard has to exist
 * before the Clock is made and read.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace kavri {
namespace {

ClockTime at(int y, int mo, int d, int h, int mi, int s) {
    return ClockTime{static_cast<int16_t>(y),
                     static_cast<int16_t>(mo),
                     static_cast<int16_t>(d),
                     static_cast<int16_t>(h),
                     static_cast<int16_t>(mi),
                     static_cast<int16_t>(s),
                     0};
}

// Sets SOURCE_DATE_EPOCH for one test and restores it afterwards.
class EpochVariable {
  public:
    // A null value removes the variable for the test. The old value is copied into a string first,
    // because setenv and unsetenv may invalidate the pointer that getenv returned.
    explicit EpochVariable(const char* value) {
        if (const char* old = std::getenv("SOURCE_DATE_EPOCH")) saved_ = old;
        if (value != nullptr) {
            ::setenv("SOURCE_DATE_EPOCH", value, 1);
        } else {
            ::unsetenv("SOURCE_DATE_EPOCH");
        }
    }
    ~EpochVariable() {
        if (saved_) {
            ::setenv("SOURCE_DATE_EPOCH", saved_->c_str(), 1);
        } else {
            ::unsetenv("SOURCE_DATE_EPOCH");
        }
    }

  private:
    std::optional<std::string> saved_;
};

TEST(Clock, EpochSecondsAsUtc) {
    struct Case {
        int64_t seconds;
        ClockTime t;
    };
    const Case cases[] = {
        {0, at(1970, 1, 1, 0, 0, 0)},
        {-1, at(1969, 12, 31, 23, 59, 59)},
        {668164023, at(1991, 3, 5, 9, 7, 3)},
        {951782400, at(2000, 2, 29, 0, 0, 0)},
        {1709251199, at(2024, 2, 29, 23, 59, 59)},
        {4107542399, at(2100, 2, 28, 23, 59, 59)},
        {253402300799, at(9999, 12, 31, 23, 59, 59)},
    };
    for (const Case& c : cases) EXPECT_EQ(utcFromEpochSeconds(c.seconds), c.t) << c.seconds;
}

TEST(Clock, EpochTextMustBeAPlainNumber) {
    EXPECT_EQ(timeFromEpochText("668164023"), at(1991, 3, 5, 9, 7, 3));
    EXPECT_EQ(timeFromEpochText("0"), at(1970, 1, 1, 0, 0, 0));
    // 253402300800 is one second past 9999-12-31 23:59:59, the last time converted above; the
    // final number does not even fit in 64 bits.
    for (const char* bad :
         {"", " 1", "1 ", "-1", "+1", "12a", "1e9", "253402300800", "99999999999999999999999"}) {
        EXPECT_EQ(timeFromEpochText(bad), std::nullopt) << '"' << bad << '"';
    }
}

TEST(Clock, SourceDateEpochFixesTheClock) {
    EpochVariable epoch("668164023");
    const Clock clock;
    EXPECT_EQ(clock.now(), at(1991, 3, 5, 9, 7, 3));
}

TEST(Clock, InvalidSourceDateEpochFallsBackToTheSystemClock) {
    ClockTime fromSystem;
    {
        EpochVariable none(nullptr);
        fromSystem = Clock().now();
    }
    EpochVariable bad("yesterday");
    const ClockTime t = Clock().now();
    // The real clock: a plausible reading, in the same year as without the
    // variable (a test run over New Year aside).
    EXPECT_GE(t.year, 2020);
    // The system reading was taken first, so the difference is 0, or 1 when the year turns between
    // the two readings.
    EXPECT_LE(t.year - fromSystem.year, 1);
    EXPECT_GE(t.month, 1);
    EXPECT_LE(t.month, 12);
    EXPECT_GE(t.day, 1);
    EXPECT_LE(t.day, 31);
    EXPECT_LE(t.hour, 23);
    EXPECT_LE(t.minute, 59);
    EXPECT_LE(t.second, 59);
    EXPECT_LE(t.hundredths, 99);
}

TEST(Clock, OverrideWinsOverEverything) {
    // Epoch 0 gives 1970 and the override 1991, so each reading shows which source it came from.
    EpochVariable epoch("0");
    const ClockTime banner = at(1991, 3, 5, 9, 7, 3);
    Clock clock = Clock::fixed(banner);
    EXPECT_EQ(clock.now(), banner);
    clock.setOverride(std::nullopt);
    EXPECT_EQ(clock.now(), at(1970, 1, 1, 0, 0, 0));
}

}  // namespace
}  // namespace kavri
