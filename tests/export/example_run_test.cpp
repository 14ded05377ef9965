// The example deck run as a new user runs it, twice into the same directory:
// the database file then holds the hyetograph of the report and of the punch
// file, and the second run replaces the stored values and raises the
// record's version.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "dbstore/dbstore.h"
#include "dbstore/library_state.h"
#include "golden_support/golden_files.h"
#include "printed_hyetograph.h"
#include "stored_series.h"

namespace kavri::test {
namespace {

namespace fs = std::filesystem;

const fs::path kProgram = fs::path(KAVRI_BINARY_DIR) / "kavri";
const std::string kSeries = "/EXAMPLE RIVER/CREEK/PRECIP-INC/01JAN1999/1HOUR/FIRST DECK/";

class ExampleRun : public ::testing::Test {
  protected:
    LibraryState lib;  // the database library's state, this object's own
    void SetUp() override {
        if (!fs::exists(kProgram)) GTEST_SKIP() << "the program is not built";
        std::string pattern = (fs::temp_directory_path() / "kavri-example-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        dir_ = pattern;
        fs::copy_file(fs::path(KAVRI_SOURCE_DIR) / "examples" / "first.dat", dir_ / "first.dat");
        fs::copy_file(fs::path(KAVRI_SOURCE_DIR) / "data" / "KAVRIT.DAT", dir_ / "KAVRIT.DAT");
    }
    void TearDown() override {
        startAfresh(lib);
        std::error_code ignored;
        if (!dir_.empty()) fs::remove_all(dir_, ignored);
    }

    // One run of the program with the run's own report and punch file; its
    // exit status.
    int run(int n) {
        const std::string command = "cd '" + dir_.string() + "' && SOURCE_DATE_EPOCH=668164023 '" +
                                    kProgram.string() + "' INPUT=first.dat OUTPUT=report" +
                                    std::to_string(n) + ".txt PUNCH=punch" + std::to_string(n) +
                                    ".txt RBXFILE=storms.rbx </dev/null >console.txt 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The series as stored after run n, against what run n printed and
    // punched.
    StoredSeries checkStored(int n) {
        StoredFile file((dir_ / "STORMS.RBX").string());
        EXPECT_EQ(file.records(), 1);
        StoredSeries s = file.read(kSeries, "01JAN1999", "0100", 72);
        EXPECT_EQ(s.status, 0);
        const auto punched =
            punchedHyetographs((dir_ / ("punch" + std::to_string(n) + ".txt")).string());
        const auto printed =
            printedHyetographs(readLines(dir_ / ("report" + std::to_string(n) + ".txt")));
        EXPECT_EQ(punched.size(), 1u);
        EXPECT_EQ(printed.size(), 1u);
        if (punched.size() != 1 || printed.size() != 1) return s;
        EXPECT_EQ(punched[0].size(), 72u);
        EXPECT_EQ(printed[0].size(), 72u);
        for (std::size_t k = 0; k < s.series.values.size() && k < 72; ++k) {
            EXPECT_NEAR(s.series.values[k], punched[0][k], 0.0005f) << "value " << k + 1;
            EXPECT_NEAR(s.series.values[k], printed[0][k], 0.005f) << "value " << k + 1;
        }
        // 01:00 of 1 January to 24:00 of 3 January 1999, hour by hour.
        EXPECT_EQ(s.series.days.front(), dayOf(1999, 1, 1));
        EXPECT_EQ(s.series.minutes.front(), 60);
        EXPECT_EQ(s.series.days.back(), dayOf(1999, 1, 3));
        EXPECT_EQ(s.series.minutes.back(), 1440);
        return s;
    }

    fs::path dir_;
};

TEST_F(ExampleRun, SecondRunReplacesTheSeriesAndRaisesItsVersion) {
    ASSERT_EQ(run(1), 0);
    const StoredSeries first = checkStored(1);
    EXPECT_EQ(first.version, 1);
    startAfresh(lib);

    ASSERT_EQ(run(2), 0);
    const StoredSeries second = checkStored(2);
    EXPECT_EQ(second.version, 2);
    EXPECT_EQ(second.series.values, first.series.values);

    const auto report = readLines(dir_ / "report2.txt");
    auto has = [&](const std::string& line) {
        return std::find(report.begin(), report.end(), line) != report.end();
    };
    EXPECT_TRUE(has("-----RBX---ZOPEN:  Existing File Opened,  File: STORMS.RBX"));
    EXPECT_TRUE(has(" -----RBX---ZWRITE Unit  71; Vers.   2:" + kSeries));
    // Rewritten in place: the same size, nothing inactive.
    EXPECT_TRUE(has("File Size:     13.9 Kbytes"));
    EXPECT_TRUE(has("Percent Inactive:   0.0"));
}

}  // namespace
}  // namespace kavri::test
