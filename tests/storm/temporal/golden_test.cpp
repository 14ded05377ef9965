// The whole output of the temporal distribution for one storm at intervals of
// 360, 60 and 5 minutes: the report from the depth-duration table to the
// third day of the hyetograph, and the punch file that the punch exporter
// writes from the results. The expected files were
// computed and laid out by an independent Fortran program written from the
// method and the layouts (single precision, ties rounded away from zero).
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <ostream>
#include <string>

#include "export/punch_exporter.h"
#include "scenario.h"
#include "storm/temporal/tmpdst.h"
#include "temporal_fixture.h"

namespace kavri {
namespace {

test::Lines readLines(const std::string& path) {
    std::ifstream in(path);
    EXPECT_TRUE(in) << path;
    test::Lines lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

struct Golden {
    const char* name;
    float tint;
    float depmul;
    std::array<int16_t, 12> seq;
};

void PrintTo(const Golden& golden, std::ostream* out) {
    *out << golden.name;
}

class GoldenOutput : public test::TemporalFixture, public ::testing::WithParamInterface<Golden> {};

TEST_P(GoldenOutput, ReportAndPunchFile) {
    const Golden& g = GetParam();
    test::fillStorm(ctx);
    ctx.timdst.TINT = g.tint;
    ctx.timdst.DEPMUL = g.depmul;
    for (int k = 1; k <= 12; ++k) ctx.timdst.SEQ(k) = g.seq[k - 1];
    ctx.punopt.PUNON = true;
    ctx.cardio.LINES = 45;  // after the storm table
    int16_t nerr = 0;
    BasinResults results;
    TMPDST(ctx, test::kStormArea, test::kAverageDepths, nerr, results);
    EXPECT_EQ(nerr, 0);
    // The stage prints; the cards come from the punch exporter.
    EXPECT_TRUE(punchCards().empty());
    ASSERT_TRUE(results.temporal.distributed);
    results.BNAME = ctx.basin.BNAME;
    PunchExporter().hyetographMade(ctx, results);

    const std::string dir =
        std::string(KAVRI_SOURCE_DIR) + "/tests/storm/temporal/golden/" + g.name;
    const test::Lines report = takeReport();
    const test::Lines expectedReport = readLines(dir + "/report.txt");
    ASSERT_EQ(report.size(), expectedReport.size());
    for (std::size_t i = 0; i < report.size(); ++i) {
        EXPECT_EQ(report[i], expectedReport[i]) << "report line " << i + 1;
    }
    EXPECT_EQ(punchCards(), readLines(dir + "/punch.txt"));
}

constexpr std::array<int16_t, 12> kDefaultSequence = {7, 6, 8, 5, 9, 4, 10, 3, 11, 2, 12, 1};
constexpr std::array<int16_t, 12> kPeakInFive = {5, 6, 7, 8, 4, 9, 3, 10, 2, 11, 1, 12};

INSTANTIATE_TEST_SUITE_P(Intervals, GoldenOutput,
                         ::testing::Values(Golden{"interval_360", 360.0f, 1.0f, kDefaultSequence},
                                           Golden{"interval_60", 60.0f, 1.1f, kDefaultSequence},
                                           Golden{"interval_5", 5.0f, 1.0f, kPeakInFive}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kavri
