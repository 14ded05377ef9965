// The decks of tests/golden run in this process: each case's deck through the
// whole driver, its report compared byte for byte with the expected one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "driver/driver.h"
#include "driver/internal_files.h"
#include "run_files.h"

namespace kavri {
namespace {

// SOURCE_DATE_EPOCH of the golden runs: 5 March 1991, 09:07:03 UTC.
constexpr int64_t kGoldenEpoch = 668164023;

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// Where two reports first differ, for the failure message.
std::string firstDifference(const std::string& expected, const std::string& actual) {
    const auto e = lines(expected), a = lines(actual);
    for (std::size_t i = 0; i < std::max(e.size(), a.size()); ++i) {
        const std::string el = i < e.size() ? e[i] : "<end>";
        const std::string al = i < a.size() ? a[i] : "<end>";
        if (el != al) {
            return "line " + std::to_string(i + 1) + "\n  expected [" + el + "]\n  actual   [" +
                   al + "]";
        }
    }
    return "line ends differ";
}

std::vector<std::filesystem::path> goldenCases() {
    std::vector<std::filesystem::path> cases;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(KAVRI_SOURCE_DIR) + "/tests/golden")) {
        if (std::filesystem::exists(entry.path() / "deck.dat")) cases.push_back(entry.path());
    }
    std::sort(cases.begin(), cases.end());
    return cases;
}

TEST(GoldenDecks, ReportsMatchInProcess) {
    const auto cases = goldenCases();
    ASSERT_FALSE(cases.empty());
    for (const auto& dir : cases) {
        SCOPED_TRACE(dir.filename().string());
        test::RunFiles run;
        std::ifstream deckFile(dir / "deck.dat");
        std::vector<std::string> deck;
        for (std::string l; std::getline(deckFile, l);) deck.push_back(l);
        run.openDeckAndReport(deck);
        run.copyTables();
        run.ctx().clock.setOverride(utcFromEpochSeconds(kGoldenEpoch));
        openInternalFiles(run.ctx(), run.file("KAVRIT.DAT"));
        runDriver(run.ctx());
        EXPECT_EQ(run.console(), "NORMAL END OF KAVRI\n");
        const std::string expected = readFile(dir / "report.txt");
        const std::string actual = readFile(run.file("report.txt"));
        EXPECT_TRUE(expected == actual) << firstDifference(expected, actual);
    }
}

}  // namespace
}  // namespace kavri
