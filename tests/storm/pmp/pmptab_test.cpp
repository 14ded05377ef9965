#include "storm/pmp/pmptab.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "report_fixture.h"
#include "storm/pmp/pmpsix.h"

namespace kavri {
namespace {

using Lines = std::vector<std::string>;

// The depths six HP cards would give: 6, 12, 24, 48, 72 hours for each of
// 10, 200, 1000, 5000, 10000 and 20000 square miles.
constexpr std::array<int, 6> kCardColumns = {1, 3, 4, 5, 6, 7};
constexpr std::array<std::array<float, 5>, 6> kCards = {{{26.8f, 31.6f, 35.4f, 39.2f, 41.3f},
                                                         {19.6f, 23.9f, 27.8f, 31.5f, 33.6f},
                                                         {14.2f, 18.1f, 22.0f, 25.6f, 27.7f},
                                                         {9.1f, 12.4f, 15.9f, 19.3f, 21.2f},
                                                         {7.3f, 10.2f, 13.4f, 16.7f, 18.5f},
                                                         {5.6f, 8.1f, 10.9f, 13.9f, 15.6f}}};

// The report for those cards. The increment rows come from a separate
// single-precision program written from the method's description and run
// under gfortran with the same formats; row 1000 agrees with the hand
// computation below.
const Lines kReport = {
    "",
    "",
    "",
    "                            PMP DEPTHS FROM KAV 51",
    "",
    "       AREA                            DURATION",
    "     (SQ. MI.)         6-HR     12-HR     24-HR     48-HR     72-HR",
    "         10.          26.80     31.60     35.40     39.20     41.30",
    "        200.          19.60     23.90     27.80     31.50     33.60",
    "       1000.          14.20     18.10     22.00     25.60     27.70",
    "       5000.           9.10     12.40     15.90     19.30     21.20",
    "      10000.           7.30     10.20     13.40     16.70     18.50",
    "      20000.           5.60      8.10     10.90     13.90     15.60",
    "",
    "",
    " STORM AREA                                          PMP DEPTHS FOR 6-HOUR INCREMENTS",
    "        10.             26.74    4.74    2.39    1.61    1.21    0.97    0.82    0.70    0.61 "
    "   0.55    0.49    0.45",
    "        25.             25.07    4.63    2.37    1.60    1.21    0.98    0.82    0.70    0.62 "
    "   0.55    0.49    0.45",
    "        50.             23.66    4.56    2.35    1.60    1.21    0.98    0.82    0.70    0.62 "
    "   0.55    0.50    0.45",
    "       100.             21.60    4.45    2.33    1.59    1.21    0.98    0.82    0.70    0.62 "
    "   0.55    0.50    0.45",
    "       175.             19.93    4.36    2.32    1.59    1.21    0.98    0.82    0.71    0.62 "
    "   0.55    0.50    0.45",
    "       300.             18.18    4.24    2.29    1.58    1.21    0.98    0.82    0.71    0.62 "
    "   0.55    0.50    0.46",
    "       450.             16.81    4.17    2.27    1.57    1.20    0.97    0.82    0.71    0.62 "
    "   0.55    0.50    0.46",
    "       700.             15.33    4.08    2.25    1.56    1.20    0.97    0.82    0.70    0.62 "
    "   0.55    0.50    0.46",
    "      1000.             14.13    4.00    2.23    1.55    1.19    0.97    0.82    0.70    0.62 "
    "   0.55    0.50    0.46",
    "      1500.             12.85    3.85    2.17    1.52    1.17    0.95    0.80    0.69    0.61 "
    "   0.54    0.49    0.45",
    "      2150.             11.71    3.71    2.12    1.49    1.15    0.93    0.79    0.68    0.60 "
    "   0.54    0.48    0.44",
    "      3000.             10.66    3.58    2.07    1.46    1.13    0.92    0.78    0.67    0.59 "
    "   0.53    0.48    0.44",
    "      4500.              9.37    3.43    2.01    1.42    1.10    0.90    0.76    0.66    0.58 "
    "   0.52    0.47    0.43",
    "      6500.              8.36    3.23    1.93    1.38    1.08    0.88    0.75    0.65    0.57 "
    "   0.51    0.46    0.42",
    "     10000.              7.25    2.97    1.83    1.32    1.04    0.85    0.73    0.63    0.56 "
    "   0.50    0.45    0.41",
    "     15000.              6.26    2.71    1.70    1.24    0.98    0.81    0.69    0.60    0.53 "
    "   0.48    0.43    0.40",
    "     20000.              5.56    2.53    1.61    1.19    0.94    0.78    0.66    0.58    0.51 "
    "   0.46    0.42    0.38",
};

class PmptabTest : public test::ReportFixture {
  protected:
    void fillCards() {
        for (std::size_t c = 0; c < kCards.size(); ++c) {
            for (int k = 1; k <= 5; ++k) {
                ctx.pmpcom.PMPDEP(k, kCardColumns[c]) = kCards[c][static_cast<std::size_t>(k - 1)];
            }
        }
    }
};

TEST_F(PmptabTest, PrintsTheDepthAndIncrementTables) {
    fillCards();
    ctx.cardio.LINES = 14;  // after the banner
    BasinResults results;
    PMPTAB(ctx, results);
    EXPECT_EQ(takeLines(), kReport);
    // 6 heading lines, 6 area rows, 3 heading lines, 17 increment rows: the
    // count of the first heading is one less than the lines it prints.
    EXPECT_EQ(ctx.cardio.LINES, 14 + 6 + 6 + 3 + 17);
}

// Column 2 = (D10 + D200)/2 + (D10 - D200)/8.5, e.g. 23.2 + 7.2/8.5 for 6 hours.
TEST_F(PmptabTest, DerivesTheColumnFor4472SquareMiles) {
    fillCards();
    ctx.pmpcom.PMPDEP(1, 2) = 99.0f;
    BasinResults results;
    PMPTAB(ctx, results);
    const std::array<float, 5> expected = {24.04706f, 28.65588f, 32.49412f, 36.25588f, 38.35588f};
    for (int k = 1; k <= 5; ++k) EXPECT_NEAR(ctx.pmpcom.PMPDEP(k, 2), expected[k - 1], 1e-4f);
}

// The fit for 1000 sq mi by hand (double precision): D = 14.2, 18.1, 22.0,
// 25.6, 27.7; the coarse search ends at s = -0.15 (misfit 0.009847, then
// 0.013343 at -0.10); the fine search improves up to -0.14 (0.0096303) and
// stops at -0.13 (0.0098883), whose fit A = 14.91446, B = 5.17919 is kept.
// F(j) = A + B·ln(j - 0.14); the increments F(j) - F(j-1) sum to
// F(12) = 27.7235.
TEST_F(PmptabTest, IncrementsKeptForEveryStandardArea) {
    fillCards();
    ctx.isohyt.PMPINC.fill(-1.0f);
    BasinResults results;
    PMPTAB(ctx, results);
    const std::array<float, 12> hand = {14.1333f, 3.9952f, 2.2283f, 1.5530f, 1.1931f, 0.9691f,
                                        0.8160f,  0.7048f, 0.6203f, 0.5539f, 0.5003f, 0.4562f};
    float sum = 0.0f;
    for (int j = 1; j <= 12; ++j) {
        EXPECT_NEAR(ctx.isohyt.PMPINC(9, j), hand[static_cast<std::size_t>(j - 1)], 2e-4f) << j;
        sum += ctx.isohyt.PMPINC(9, j);
    }
    EXPECT_NEAR(sum, 27.7235f, 2e-4f);

    for (int j = 1; j <= 12; ++j) {
        // Row 17 (25000 sq mi) is computed for 20000, and DEPTH(ISTM) is
        // left holding it.
        EXPECT_EQ(ctx.isohyt.PMPINC(17, j), ctx.isohyt.DEPTH(20, j));
        EXPECT_EQ(ctx.isohyt.PMPINC(18, j), -1.0f);  // the save slot is not touched
    }
    float area = 20000.0f;
    PMPSIX(ctx, area);
    for (int j = 1; j <= 12; ++j) EXPECT_EQ(ctx.isohyt.PMPINC(17, j), ctx.isohyt.DEPTH(20, j));
    for (int i = 1; i <= 17; ++i) EXPECT_GT(ctx.isohyt.PMPINC(i, 1), 0.0f) << "row " << i;
}

TEST_F(PmptabTest, ZeroTablePrintsZeros) {
    BasinResults results;
    PMPTAB(ctx, results);
    const Lines lines = takeLines();
    ASSERT_EQ(lines.size(), kReport.size());
    EXPECT_EQ(lines[7], "         10.           0.00      0.00      0.00      0.00      0.00");
    std::string zeros;
    for (int j = 0; j < 12; ++j) zeros += "    0.00";
    EXPECT_EQ(lines[16], "        10.          " + zeros);
    EXPECT_EQ(lines[32], "     20000.          " + zeros);
    for (int i = 1; i <= 17; ++i) {
        for (int j = 1; j <= 12; ++j) EXPECT_EQ(ctx.isohyt.PMPINC(i, j), 0.0f);
    }
}

}  // namespace
}  // namespace kavri
