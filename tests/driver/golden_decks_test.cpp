// The decks of tests/golden run in this process: each case's deck through the
// whole driver, its report compared byte for byte with the expected one.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "dbstore/library_state.h"
#include "driver/driver.h"
#include "driver/internal_files.h"
#include "golden_support/golden_files.h"
#include "run_files.h"

namespace kavri {
namespace {

TEST(GoldenDecks, ReportsMatchInProcess) {
    LibraryState lib;
    const auto cases =
        test::goldenCases(std::string(KAVRI_SOURCE_DIR) + "/tests/golden", "deck.dat");
    ASSERT_FALSE(cases.empty());
    for (const auto& dir : cases) {
        SCOPED_TRACE(dir.filename().string());
        test::RunFiles run;
        std::ifstream deckFile(dir / "deck.dat");
        std::vector<std::string> deck;
        for (std::string l; std::getline(deckFile, l);) deck.push_back(l);
        run.openDeckAndReport(deck);
        run.copyTables();
        run.ctx().clock.setOverride(utcFromEpochSeconds(test::kGoldenEpoch));
        openInternalFiles(run.ctx(), run.file("KAVRIT.DAT"));
        runDriver(lib, run.ctx());
        EXPECT_EQ(run.console(), "NORMAL END OF KAVRI\n");
        const std::string expected = test::readFile(dir / "report.txt");
        const std::string actual = test::readFile(run.file("report.txt"));
        EXPECT_TRUE(expected == actual) << test::firstDifference(expected, actual);
    }
}

}  // namespace
}  // namespace kavri
