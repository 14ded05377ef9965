/*
 * Checks the normalising of a day and minute pair so that minutes lie in 1..1440, with whole days
 * carried into the day number. NRMTIL takes 32-bit minutes and NRMTIM 16-bit ones, and both must
 * agree. Midnight is therefore minute 1440 of the day before, never minute 0.
 */
#include "dates/time_of_day.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "dates/day_number.h"

namespace kavri {
namespace {

// The shift times 1440 plus the normalised minutes gives the input back: 22 x 1440 + 1087 = 32767,
// and -23 x 1440 + 352 = -32768.
struct NormaliseCase {
    int32_t minutes;
    int32_t dayShift;  // of the normalised day from day J
    int16_t normalised;
};

// Minute m of day J is the instant J * 1440 + m; the normalised form is the
// one with minutes in 1..1440.
constexpr std::array<NormaliseCase, 13> kCases = {{
    {0, -1, 1440},
    {1, 0, 1},
    {1440, 0, 1440},
    {1441, 1, 1},
    {2880, 1, 1440},
    {2881, 2, 1},
    {-1, -1, 1439},
    {-1439, -1, 1},
    {-1440, -2, 1440},
    {-2880, -3, 1440},
    {32767, 22, 1087},
    {-32768, -23, 352},
    {615, 0, 615},
}};

TEST(TimeOfDay, NormalisesMinutesIntoOneTo1440) {
    constexpr int32_t j = 36223;
    for (const NormaliseCase& c : kCases) {
        int32_t day = 0;
        int16_t minutes = 0;
        NRMTIL(j, c.minutes, day, minutes);
        EXPECT_EQ(day, j + c.dayShift) << c.minutes;
        EXPECT_EQ(minutes, c.normalised) << c.minutes;
        // Keeps a row outside the 16-bit range from being narrowed into another number of minutes.
        if (c.minutes >= INT16_MIN && c.minutes <= INT16_MAX) {
            NRMTIM(j, static_cast<int16_t>(c.minutes), day, minutes);
            EXPECT_EQ(day, j + c.dayShift) << c.minutes;
            EXPECT_EQ(minutes, c.normalised) << c.minutes;
        }
    }
}

TEST(TimeOfDay, MidnightBelongsToTheDayThatEnds) {
    int32_t day = 0;
    int16_t minutes = 0;
    NRMTIM(DAYNUM(1999, 3, 6), 0, day, minutes);
    EXPECT_EQ(day, DAYNUM(1999, 3, 5));
    EXPECT_EQ(minutes, 1440);
}

TEST(TimeOfDay, LargeMinuteCountsAndDayNumbersStayDefined) {
    int32_t day = 0;
    int16_t minutes = 0;
    NRMTIL(10, 1440 * 1000000 + 7, day, minutes);
    EXPECT_EQ(day, 1000010);
    EXPECT_EQ(minutes, 7);
    NRMTIL(INT32_MAX, INT32_MAX, day, minutes);  // beyond the last day: saturates
    EXPECT_EQ(day, INT32_MAX);
    // Minute 0 belongs to the day before, which does not exist for the lowest day number, so the
    // day stays and only the minutes change.
    NRMTIL(INT32_MIN, 0, day, minutes);
    EXPECT_EQ(day, INT32_MIN);
    EXPECT_EQ(minutes, 1440);
}

}  // namespace
}  // namespace kavri
