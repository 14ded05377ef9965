/*
 * Checks conversion between minutes of the day and four-digit hhmm text, and the text of the
 * current time. HHMMIN and MINHHM return -1 for input they cannot convert. Text that does not fit
 * its field is replaced by asterisks, not cut.
 */
#include "dates/time_text.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "fixed_clock.h"

namespace kavri {
namespace {

// A blank beside a digit is passed over, so both " 930" and "9 30" are 9 x 60 + 30 = 570. Four
// characters are needed, hence "12" fails.
TEST(TimeText, HhmmToMinutes) {
    struct Case {
        const char* text;
        int16_t minutes;
    };
    const std::array<Case, 13> cases = {{
        {"0000", 0},
        {"0001", 1},
        {"1015", 615},
        {"2400", 1440},
        {"2460", 1500},  // not range-tested
        {" 930", 570},
        {"9 30", 570},
        {"093015", 570},  // characters after the fourth are not read
        {"12AB", -1},
        {"AB30", -1},
        {"    ", -1},
        {"12", -1},
        {"", -1},
    }};
    for (const Case& c : cases) EXPECT_EQ(HHMMIN(c.text), c.minutes) << '"' << c.text << '"';
}

// The result is hhmm read as a number: 615 is 10 hours 15 minutes, so 1015. Only four characters
// are written.
TEST(TimeText, MinutesToHhmm) {
    struct Case {
        int16_t minutes;
        const char* text;
        int16_t result;
    };
    const std::array<Case, 8> cases = {{
        {0, "0000xx", 0},
        {59, "0059xx", 59},
        {615, "1015xx", 1015},
        {1439, "2359xx", 2359},
        {1440, "2400xx", 2400},
        {1441, "****xx", -1},
        {-1, "****xx", -1},
        {32767, "****xx", -1},
    }};
    for (const Case& c : cases) {
        std::string text = "abcdxx";
        EXPECT_EQ(MINHHM(c.minutes, text), c.result) << c.minutes;
        EXPECT_EQ(text, c.text) << c.minutes;
    }
    std::string tiny = "ab";
    // The field is too short, yet the minutes are valid, so the number still comes back.
    EXPECT_EQ(MINHHM(615, tiny), 1015);
    EXPECT_EQ(tiny, "**");
}

TEST(TimeText, CurrentTime) {
    const testing::FixedClock clock(ClockReading{1999, 3, 5, 14, 7, 9});
    std::string text(10, '#');
    CURTTX(clock, text);
    EXPECT_EQ(text, "14:07:09  ");
    text = std::string(8, '#');
    CURTTX(clock, text);
    EXPECT_EQ(text, "14:07:09");
    text = std::string(7, '#');
    CURTTX(clock, text);
    EXPECT_EQ(text, "*******");
}

}  // namespace
}  // namespace kavri
