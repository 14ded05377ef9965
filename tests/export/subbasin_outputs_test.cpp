// A watershed of subbasins run as a user runs it, with R=, P= and J=: each
// subbasin's hyetograph is punched after the basin's, stored under B = its
// name with the basin's other parts, and listed in the results file; the
// three agree, and the series read back from the database file equals both.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "golden_support/golden_files.h"
#include "printed_hyetograph.h"
#include "stored_series.h"

namespace kavri::test {
namespace {

namespace fs = std::filesystem;

const fs::path kProgram = fs::path(KAVRI_BINARY_DIR) / "kavri";

const std::vector<std::string> kDeck = {
    "*FREE",
    "BN WHOLE",
    "BS 1.5",
    "BX 0 20 20 0",
    "BY 0 0 10 10",
    "SA 0 0 3",
    "ST 60 0.30 7 1.1",
    "PU ON",
    "ZW A=RIVER,B=GAGE,F=WATERSHED",
    "SB WEST",
    "SX 0 8 8 0",
    "SY 0 0 10 10",
    "SB NORTHE",
    "SX 8 20 20 8",
    "SY 5 5 10 10",
    "SB SOUTHE",
    "SX 8 20 20 8",
    "SY 0 0 5 5",
};

class SubbasinOutputs : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!fs::exists(kProgram)) GTEST_SKIP() << "the program is not built";
        std::string pattern = (fs::temp_directory_path() / "kavri-subbasins-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        dir_ = pattern;
        std::ofstream deck(dir_ / "watershed.dat");
        for (const std::string& card : kDeck) deck << card << "\n";
        // The example deck's PMP depths, in its FIX mode.
        deck << "*FIX\n";
        for (const std::string& card :
             readLines(fs::path(KAVRI_SOURCE_DIR) / "examples" / "first.dat")) {
            if (card.rfind("HP", 0) == 0) deck << card << "\n";
        }
        deck << "*FREE\nZZ\n";
        deck.close();
        fs::copy_file(fs::path(KAVRI_SOURCE_DIR) / "data" / "KAVRIT.DAT", dir_ / "KAVRIT.DAT");
    }
    void TearDown() override {
        std::error_code ignored;
        if (!dir_.empty()) fs::remove_all(dir_, ignored);
    }

    int run() {
        const std::string command = "cd '" + dir_.string() + "' && SOURCE_DATE_EPOCH=668164023 '" +
                                    kProgram.string() +
                                    "' I=watershed.dat O=report.txt P=punch.txt R=storms.rbx "
                                    "J=results.json </dev/null >console.txt 2>errors.txt";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path dir_;
};

TEST_F(SubbasinOutputs, PunchDatabaseAndResultsFileHoldEverySubbasin) {
    ASSERT_EQ(run(), 0) << readFile(dir_ / "console.txt") << readFile(dir_ / "errors.txt");
    EXPECT_EQ(readFile(dir_ / "errors.txt"), "");
    EXPECT_TRUE(fs::exists(dir_ / "watershed.dat"));

    const nlohmann::json results = nlohmann::json::parse(readFile(dir_ / "results.json"));
    EXPECT_EQ(results["formatVersion"], 2);
    const nlohmann::json& basin = results["decks"][0]["basins"][0];
    const nlohmann::json& subs = basin["subbasins"];
    ASSERT_EQ(subs.size(), 3u);

    // The punch file: the basin's heading and cards, then each subbasin's.
    const std::vector<std::string> punch = readLines(dir_ / "punch.txt");
    std::vector<std::string> headings;
    for (const std::string& card : punch) {
        if (card.rfind("PI", 0) != 0) headings.push_back(card);
    }
    const std::string tail = "         INTERVAL =  60 MIN         RATIO =    1.10";
    EXPECT_EQ(headings, (std::vector<std::string>{"   WHOLE" + tail, "    WEST" + tail,
                                                  "  NORTHE" + tail, "  SOUTHE" + tail}));
    const std::vector<std::vector<float>> punched =
        punchedHyetographs((dir_ / "punch.txt").string());
    ASSERT_EQ(punched.size(), 4u);

    StoredFile file((dir_ / "STORMS.RBX").string());
    EXPECT_EQ(file.records(), 4);  // the basin's block and one per subbasin
    const std::vector<std::string> names = {"WEST", "NORTHE", "SOUTHE"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        const nlohmann::json& sub = subs[i];
        EXPECT_EQ(sub["name"], std::string(8 - names[i].size(), ' ') + names[i]);
        ASSERT_TRUE(sub["computed"].get<bool>());
        const std::vector<float> json = sub["hyetograph"]["valuesInches"].get<std::vector<float>>();
        ASSERT_EQ(json.size(), 72u);
        // B is the subbasin's name, as the basin's would be without the
        // card's B.
        const std::string pathname =
            "/RIVER/" + names[i] + "/PRECIP-INC/01JAN1999/1HOUR/WATERSHED/";
        EXPECT_EQ(sub["database"]["pathname"], pathname);
        EXPECT_TRUE(sub["database"]["stored"].get<bool>());
        const StoredSeries stored = file.read(pathname, "01JAN1999", "0100", 72);
        ASSERT_EQ(stored.status, 0);
        ASSERT_EQ(stored.series.values.size(), 72u);
        for (std::size_t k = 0; k < 72; ++k) {
            EXPECT_EQ(stored.series.values[k], json[k]) << "value " << k + 1;
            EXPECT_NEAR(punched[i + 1][k], json[k], 0.0005f) << "value " << k + 1;
        }
        EXPECT_EQ(sub["punchCards"].size(), 9u);  // the heading and 8 cards of values
        EXPECT_EQ(sub["punchCards"][0], headings[i + 1]);
    }
    // The basin's own series keeps the B the card gives.
    EXPECT_TRUE(file.holds("/RIVER/GAGE/PRECIP-INC/01JAN1999/1HOUR/WATERSHED/"));
}

}  // namespace
}  // namespace kavri::test
