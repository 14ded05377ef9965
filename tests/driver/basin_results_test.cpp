// The example deck through the driver with the storm stage of this build and
// recording exporters: the stage alone punches and stores nothing and prints
// the whole report but the database's lines, and the one value the driver
// hands each exporter holds what the report prints. The expected numbers are
// read off tests/golden/first_deck/report.txt, which was derived by hand and
// by an independent program; each is checked to half its last printed digit.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "dbstore/library_state.h"
#include "driver/driver.h"
#include "driver/internal_files.h"
#include "golden_support/golden_files.h"
#include "run_files.h"

namespace kavri {
namespace {

// Keeps a copy of each value it is handed.
class Recorder : public Exporter {
  public:
    Recorder(std::vector<BasinResults>& handed, std::vector<BasinResults>& ended)
        : handed_(handed), ended_(ended) {}
    void hyetographMade(ProgramContext&, BasinResults& r) override { handed_.push_back(r); }
    void passEnded(ProgramContext&, const BasinResults& r) override { ended_.push_back(r); }

  private:
    std::vector<BasinResults>& handed_;
    std::vector<BasinResults>& ended_;
};

class ExampleDeckResults : public ::testing::Test {
  protected:
    LibraryState lib;  // the database library's state, this object's own
    void SetUp() override {
        run.openDeckAndReport(
            test::readLines(std::string(KAVRI_SOURCE_DIR) + "/examples/first.dat"));
        run.copyTables();
        ProgramContext& ctx = run.ctx();
        ctx.clock.setOverride(utcFromEpochSeconds(test::kGoldenEpoch));
        ctx.dbfile.DBNAME = run.file("STORMS.RBX");
        openInternalFiles(ctx, run.file("KAVRIT.DAT"));
        DriverCalls calls = builtDriverCalls(lib);
        calls.exporters.clear();
        calls.exporters.push_back(std::make_unique<Recorder>(handed, ended));
        runDriver(lib, ctx, calls);
    }

    test::RunFiles run;
    std::vector<BasinResults> handed;  // with the hyetograph made
    std::vector<BasinResults> ended;   // at the pass's end
};

TEST_F(ExampleDeckResults, StageAlonePrintsButNeitherPunchesNorStores) {
    EXPECT_EQ(run.console(), "NORMAL END OF KAVRI\n");
    ASSERT_EQ(handed.size(), 1u);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(handed[0].BNAME, "   CREEK");
    EXPECT_FALSE(handed[0].computed);  // set once the pass is summed up
    EXPECT_TRUE(ended[0].computed);
    EXPECT_EQ(ended[0].temporal.HYET, handed[0].temporal.HYET);
    EXPECT_EQ(ended[0].input.deck, 1);
    EXPECT_EQ(std::filesystem::file_size(run.file("punch.txt")), 0u);
    EXPECT_FALSE(std::filesystem::exists(run.file("STORMS.RBX")));

    // The golden report less the database's messages (the file opened, the
    // series written, the file closed).
    std::string expected;
    for (const std::string& l :
         test::readLines(std::string(KAVRI_SOURCE_DIR) + "/tests/golden/first_deck/report.txt")) {
        if (l.rfind("-----RBX---ZCLOSE", 0) == 0) break;  // and its statistics
        if (l.find("-----RBX---") == std::string::npos && l.find("Unit:  71;") == std::string::npos)
            expected += l + "\n";
    }
    std::string actual;
    for (const std::string& l : run.report()) actual += l + "\n";
    EXPECT_TRUE(actual == expected) << test::firstDifference(expected, actual);
}

TEST_F(ExampleDeckResults, ValueHoldsWhatTheReportPrints) {
    ASSERT_EQ(handed.size(), 1u);
    const BasinResults& r = handed[0];

    // PMP tables: 10 square miles, 6 and 72 hours; the increment rows.
    ASSERT_TRUE(r.pmp.tabulated);
    EXPECT_NEAR(r.pmp.PMPDEP(1, 1), 26.0f, 0.005f);
    EXPECT_NEAR(r.pmp.PMPDEP(5, 1), 42.0f, 0.005f);
    EXPECT_NEAR(r.pmp.areas(9), 1000.0f, 0.5f);
    EXPECT_NEAR(r.pmp.areas(17), 20000.0f, 0.5f);  // the row of 25000

    // Boundary: ten points, area 816.75 and centroid (22.308, 14.891) by
    // hand, principal axis 261.67.
    ASSERT_TRUE(r.boundary.measured);
    EXPECT_EQ(r.boundary.NBND, 10);
    EXPECT_EQ(r.boundary.BX(2), 11.0f);
    EXPECT_EQ(r.boundary.BY(2), 3.0f);
    EXPECT_NEAR(r.boundary.BAREA, 816.75f, 0.05f);
    EXPECT_NEAR(r.boundary.xCentroid, 22.308f, 0.05f);
    EXPECT_NEAR(r.boundary.yCentroid, 14.891f, 0.05f);
    ASSERT_TRUE(r.boundary.principalAxisFound);
    EXPECT_NEAR(r.boundary.principalAxis, 261.67f, 0.5f);

    // Scans: 17 areas at 262, best 1000 (23.18); 20 orientations at 1000.
    ASSERT_EQ(r.areaScan.count, 17);
    const ScanRow& first = r.areaScan.rows[0];
    EXPECT_NEAR(first.SA, 10.0f, 0.5f);
    EXPECT_NEAR(first.ORIENT, 262.0f, 0.5f);
    EXPECT_NEAR(first.AVGDEP(1), 0.79f, 0.005f);
    EXPECT_NEAR(first.peakSum, 1.07f, 0.005f);
    EXPECT_NEAR(r.areaScan.rows[8].peakSum, 23.18f, 0.005f);
    EXPECT_NEAR(r.areaScan.rows[16].SA, 20000.0f, 0.5f);
    ASSERT_EQ(r.orientationScan.count, 20);
    for (int i = 0; i < r.orientationScan.count; ++i) {
        EXPECT_NEAR(r.orientationScan.rows[static_cast<std::size_t>(i)].SA, 1000.0f, 0.5f) << i;
    }
    EXPECT_NEAR(r.orientationScan.rows[0].ORIENT, 140.0f, 0.5f);
    EXPECT_NEAR(r.orientationScan.rows[19].ORIENT, 265.0f, 0.5f);

    // The chosen storm and its isohyet table.
    ASSERT_TRUE(r.storm.computed);
    EXPECT_NEAR(r.storm.SA, 1000.0f, 0.5f);
    EXPECT_NEAR(r.storm.ORIENT, 260.0f, 0.5f);
    EXPECT_NEAR(r.storm.XSC, 22.3f, 0.05f);
    EXPECT_NEAR(r.storm.YSC, 14.9f, 0.05f);
    EXPECT_EQ(r.storm.NISO, 19);
    EXPECT_EQ(r.storm.LABEL(9), 'I');
    EXPECT_NEAR(r.storm.AREAIN(9), 735.0f, 0.5f);
    EXPECT_NEAR(r.storm.DEPTH(9, 1), 14.98f, 0.005f);
    EXPECT_NEAR(r.storm.DEPTH(1, 12), 0.62f, 0.005f);
    const float average[12] = {16.00f, 4.56f, 2.61f, 1.83f, 1.42f, 1.16f,
                               0.98f,  0.85f, 0.75f, 0.67f, 0.61f, 0.55f};
    for (int j = 1; j <= 12; ++j) EXPECT_NEAR(r.storm.AVGDEP(j), average[j - 1], 0.005f) << j;

    // The temporal distribution at 60 minutes.
    const TemporalResults& t = r.temporal;
    ASSERT_TRUE(t.distributed);
    EXPECT_EQ(t.interval.wholeMinutes, 60);
    EXPECT_EQ(t.interval.NORD, 72);
    ASSERT_TRUE(t.tabulated);
    EXPECT_NEAR(t.DDTAB(1, 5), 8.17f, 0.005f);  // isohyet A, 1 hour
    EXPECT_NEAR(t.AVGDD(1), 0.57f, 0.005f);
    EXPECT_NEAR(t.AVGDD(NDUR), 32.00f, 0.005f);
    EXPECT_NEAR(t.HYET(1), 0.092f, 0.0005f);  // the punch cards' F6.3
    EXPECT_NEAR(t.HYET(7), 0.112f, 0.0005f);
    float day1 = 0.0f;
    for (int m = 1; m <= 24; ++m) day1 += t.HYET(m);
    EXPECT_NEAR(day1, 3.23f, 0.005f);
}

}  // namespace
}  // namespace kavri
