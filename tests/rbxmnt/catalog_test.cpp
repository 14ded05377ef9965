// rbxmnt catalog on files written by the library.
#include <fstream>
#include <sstream>

#include "rbxmnt_fixture.h"
#include "timeseries/compression/compress_layout.h"

namespace kavri::test {
namespace {

using Tokens = std::vector<std::string>;

std::vector<Tokens> tokenLines(const std::string& text) {
    std::vector<Tokens> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        Tokens t;
        for (std::string w; words >> w;) t.push_back(w);
        lines.push_back(t);
    }
    return lines;
}

const Tokens kHeader = {"Pathname", "Type", "Values", "Version", "Program",
                        "Date",     "Time", "Tag",    "Scheme"};

class CatalogTest : public RbxmntTest {};

// 72 hourly values from 31 January 01:00 fill the last day of the January
// block and two days of February; the February block is written again, a
// 15-minute day is compressed by repeat suppression.
TEST_F(CatalogTest, OneLinePerRecordInPathnameAndDateOrder) {
    const std::string precip = "/BASIN/PRECIP-INC//01JAN1999/1HOUR/PMS/";
    writeSeries("CAT.RBX", {series(precip, "31JAN1999", "0100", counting(72)),
                            series("/BASIN/FLOW//05MAR1999/15MIN/PMS/", "05MAR1999", "0015",
                                   std::vector<float>(10, 2.5f), 1),
                            series(precip, "02FEB1999", "0100", {9.0f})});
    const Outcome run = rbxmnt({"catalog", file("CAT.RBX")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::vector<Tokens> expected = {
        kHeader,
        {"/BASIN/FLOW//05MAR1999/15MIN/PMS/", "RTS", "96", "1", "KAVR", "05MAR99", "14:07:09", "T3",
         "1"},
        {"/BASIN/PRECIP-INC//01JAN1999/1HOUR/PMS/", "RTS", "744", "1", "KAVR", "05MAR99",
         "14:07:09", "T1", "0"},
        {"/BASIN/PRECIP-INC//01FEB1999/1HOUR/PMS/", "RTS", "672", "2", "KAVR", "05MAR99",
         "14:07:09", "T2", "0"},
    };
    EXPECT_EQ(tokenLines(run.out), expected);
}

TEST_F(CatalogTest, NamesResolveAsTheLibraryResolvesThem) {
    writeSeries("STORMS.RBX", {});
    // No period: ".RBX" is added and the name upper-cased.
    const Outcome run = rbxmnt({"catalog", file("storms")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(tokenLines(run.out), std::vector<Tokens>{kHeader});
}

TEST_F(CatalogTest, FilesThatCannotBeListed) {
    damagesFiles = true;
    std::ofstream(path("TEXT.RBX")) << "not a database file\n";
    struct Case {
        std::string name;
        std::string message;
    };
    for (const Case& c :
         {Case{"NONE.RBX", "no such file"}, Case{"TEXT.RBX", "not a database file"}}) {
        const Outcome run = rbxmnt({"catalog", file(c.name)});
        EXPECT_EQ(run.status, 1) << c.name;
        EXPECT_EQ(run.out, "") << c.name;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

TEST_F(CatalogTest, ADamagedFileIsListedAndReported) {
    damagesFiles = true;
    writeSeries("BAD.RBX", {series("/A/B/C//1DAY/F/", "01JAN1999", "2400", {1.0f})});
    // The first record of a new MEDIUM file has its information block at
    // 2668; with a pathname of 6 words, word 6 + 4 of it is a zero word.
    patchWord("BAD.RBX", 2668 + 6 + 4 - 1, 5);
    const Outcome run = rbxmnt({"catalog", file("BAD.RBX")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(tokenLines(run.out).size(), 2u);
    EXPECT_NE(run.err.find("damaged"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace kavri::test
