/*
 * Checks INTTAB in both directions against one table: flag 1 on entry looks an interval up by
 * name, flag 2 by minutes. The same argument returns the outcome, 0 for regular, 1 for irregular
 * and -1 for failure, so it is set again before each call. Outputs start from values such as -9 or
 * a run of x, which shows up an argument the call left alone.
 */
#include "dates/interval_table.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace kavri {
namespace {

// Minutes times values gives a block's span: 44640 minutes, or 31 days, from 12HOUR to 1HOUR (60 x
// 744), and one day from 30MIN down to 1MIN (30 x 48).
struct Row {
    const char* name;
    int32_t minutes;
    int16_t valuesPerBlock;
};

// The standard intervals in table order.
constexpr std::array<Row, 25> kRows = {{
    {"1YEAR", 525600, 100}, {"1MON", 43200, 120}, {"1WEEK", 10080, 522}, {"1DAY", 1440, 366},
    {"12HOUR", 720, 62},    {"8HOUR", 480, 93},   {"6HOUR", 360, 124},   {"4HOUR", 240, 186},
    {"3HOUR", 180, 248},    {"2HOUR", 120, 372},  {"1HOUR", 60, 744},    {"30MIN", 30, 48},
    {"20MIN", 20, 72},      {"15MIN", 15, 96},    {"10MIN", 10, 144},    {"5MIN", 5, 288},
    {"4MIN", 4, 360},       {"3MIN", 3, 480},     {"2MIN", 2, 720},      {"1MIN", 1, 1440},
    {"IR-CENTURY", 0, 0},   {"IR-DECADE", 0, 0},  {"IR-YEAR", 0, 0},     {"IR-MONTH", 0, 0},
    {"IR-DAY", 0, 0},
}};

TEST(IntervalTable, NamesGiveMinutesAndBlockLengths) {
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        const Row& row = kRows[i];
        int32_t minutes = -9;
        std::string name = row.name;
        int16_t perBlock = -9;
        int16_t flag = 1;
        INTTAB(minutes, name, perBlock, flag);
        // IR-DAY meets IR-DECADE first, which gives the same.
        EXPECT_EQ(flag, i < 20 ? 0 : 1) << row.name;
        EXPECT_EQ(minutes, row.minutes) << row.name;
        EXPECT_EQ(perBlock, row.valuesPerBlock) << row.name;
    }
}

TEST(IntervalTable, MinutesGiveTheRegularNames) {
    // The irregular rows all have 0 minutes, so minutes cannot tell them apart.
    for (std::size_t i = 0; i < 20; ++i) {
        const Row& row = kRows[i];
        int32_t minutes = row.minutes;
        std::string name(12, 'x');
        int16_t perBlock = -9;
        int16_t flag = 2;
        INTTAB(minutes, name, perBlock, flag);
        EXPECT_EQ(flag, 0) << row.name;
        EXPECT_EQ(name, (std::string(row.name) + std::string(12, ' ')).substr(0, 12));
        EXPECT_EQ(perBlock, row.valuesPerBlock) << row.name;
    }
    int32_t minutes = 720;
    std::string shortName = "xxxx";
    int16_t perBlock = 0;
    int16_t flag = 2;
    INTTAB(minutes, shortName, perBlock, flag);
    EXPECT_EQ(shortName, "12HO");
}

// A shorter name is compared as if padded with blanks to four characters.
TEST(IntervalTable, FirstFourCharactersSelect) {
    struct Case {
        const char* name;
        int16_t status;
        int32_t minutes;
    };
    const std::array<Case, 8> cases = {{
        {"1HOURLY", 0, 60},
        {"1MONTH", 0, 43200},
        {"1MINUTE", 0, 1},
        {"IR-MON", 1, 0},
        {"1HO", -1, -9},    // "1HO " is not "1HOU"
        {"1hour", -1, -9},  // letter case is kept
        {"", -1, -9},
        {"HOUR", -1, -9},
    }};
    for (const Case& c : cases) {
        int32_t minutes = -9;
        std::string name = c.name;
        int16_t perBlock = -9;
        int16_t flag = 1;
        INTTAB(minutes, name, perBlock, flag);
        EXPECT_EQ(flag, c.status) << c.name;
        EXPECT_EQ(minutes, c.minutes) << c.name;
    }
}

TEST(IntervalTable, UnknownMinutesAndFlagsFail) {
    for (const int16_t startFlag : {int16_t{2}, int16_t{0}, int16_t{3}, int16_t{-1}}) {
        // Flag 2 fails through its minutes, as 7 is not in the table. The other flags get a valid
        // name and valid minutes, so the flag alone makes them fail.
        int32_t minutes = startFlag == 2 ? 7 : 60;
        std::string name = "1HOUR";
        int16_t perBlock = -9;
        int16_t flag = startFlag;
        INTTAB(minutes, name, perBlock, flag);
        EXPECT_EQ(flag, -1) << startFlag;
        EXPECT_EQ(name, "1HOUR");
        EXPECT_EQ(perBlock, -9);
    }
}

}  // namespace
}  // namespace kavri
