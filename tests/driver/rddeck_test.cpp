#include "driver/rddeck.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/unit_format.h"
#include "run_files.h"

namespace kavri {
namespace {

// The listing page header, as gfortran prints its format.
std::vector<std::string> header(int page) {
    return {
        "1" + std::string(37, ' ') + " NWQ PROBABLE MAXIMUM STORM (KAVRI) INPUT DATA" +
            std::string(28, ' ') + " PAGE" + std::string(page < 10 ? "  " : " ") +
            std::to_string(page),
        "",
        std::string(11, ' ') + "LINE" + std::string(10, ' ') +
            " ID.......1.......2.......3.......4.......5.......6.......7.......8.......9......10",
        ""};
}

// A listing line: 10 blanks, the line number in I5, 11 blanks, the code and
// the 80 record positions.
std::string cardLine(int line, const std::string& code, const std::string& positions) {
    std::string number = std::to_string(line);
    number.insert(0, 5 - number.size(), ' ');
    std::string p = positions;
    p.resize(80, ' ');
    return std::string(10, ' ') + number + std::string(11, ' ') + code + p;
}

TEST(Rddeck, ListsAndStoresOneDeckOnTheUnits) {
    test::RunFiles run;
    run.openDeckAndReport({"*FREE", "BX 1,2,3", "BX,,4.5", "HO 9", "ZZ", "SA 1", "ZZ"});
    run.openScratch();
    bool IEOF = true;
    RDDECK(run.ctx(), IEOF);
    ASSERT_FALSE(IEOF);
    EXPECT_EQ(run.ctx().cardio.NXTCOD, "BX");

    // The scratch file is rewound and reads back with blanks as zeros.
    std::vector<std::array<float, 10>> values;
    std::vector<std::string> codes;
    static const Format f = Format::constant("(I5,2A2,10F8.0)");
    for (int r = 0; r < 3; ++r) {
        int16_t line = 0;
        std::string next(2, ' '), code(2, ' ');
        std::array<float, 10> v{};
        std::vector<InItem> items{&line, &next, &code};
        for (auto& x : v) items.push_back(&x);
        ASSERT_TRUE(readFormatted(run.ctx().units, run.ctx().cardio.ISCR, f, items).ok());
        EXPECT_EQ(line, r + 1);
        codes.push_back(next + "<" + code);
        values.push_back(v);
    }
    EXPECT_EQ(codes, (std::vector<std::string>{"HO<BX", "ZZ<HO", "H <ZZ"}));
    EXPECT_EQ(values[0][0], 1.0f);
    EXPECT_EQ(values[0][3], 0.0f);  // comma in column 3 ignored, the next one an empty field
    EXPECT_EQ(values[0][4], 4.5f);
    EXPECT_EQ(values[1][0], 9.0f);

    std::vector<std::string> expected = header(1);
    expected.push_back(" *** FREE ***");
    expected.push_back(
        cardLine(1, "BX", "       1       2       3" + std::string(13, ' ') + "4.5"));
    expected.push_back(cardLine(2, "HO", "       9"));
    expected.push_back(cardLine(3, "ZZ", ""));

    // The next deck has its own listing, page 1 again.
    RDDECK(run.ctx(), IEOF);
    ASSERT_FALSE(IEOF);
    EXPECT_EQ(run.ctx().cardio.NXTCOD, "SA");
    const auto second = header(1);
    expected.insert(expected.end(), second.begin(), second.end());
    expected.push_back(cardLine(1, "SA", "       1"));
    expected.push_back(cardLine(2, "ZZ", ""));

    RDDECK(run.ctx(), IEOF);
    EXPECT_TRUE(IEOF);
    EXPECT_EQ(run.report(), expected);
}

TEST(Rddeck, CardsOfAnyLengthReadAsTheirFirstEightyColumns) {
    // A long comment, a card longer than 80 columns, a short one and a CRLF
    // line end: each card is its columns 1-80, blank-padded.
    test::RunFiles run;
    run.openDeckAndReport(
        {"** " + std::string(85, 'C'), "HO     9" + std::string(92, 'X'), "SA 1", "ZZ\r"});
    run.openScratch();
    bool IEOF = true;
    RDDECK(run.ctx(), IEOF);
    ASSERT_FALSE(IEOF);

    const std::string ho = "       9" + std::string(72, 'X');
    std::vector<std::string> expected = header(1);
    expected.push_back(std::string(26, ' ') + "** " + std::string(77, 'C'));
    expected.push_back(cardLine(1, "HO", ho));
    expected.push_back(cardLine(2, "SA", "   1"));
    expected.push_back(cardLine(3, "ZZ", ""));
    EXPECT_EQ(run.report(), expected);

    IoUnit& scratch = run.ctx().units.at(run.ctx().cardio.ISCR);
    std::string record;
    ASSERT_TRUE(scratch.readRecord(record));
    EXPECT_EQ(record, "    1SAHO" + ho);
    ASSERT_TRUE(scratch.readRecord(record));
    EXPECT_EQ(record, "    2ZZSA   1" + std::string(76, ' '));
    ASSERT_TRUE(scratch.readRecord(record));
    EXPECT_EQ(record, "    3H ZZ" + std::string(80, ' '));
}

}  // namespace
}  // namespace kavri
