// Basin averages over known areas within the basin, and the area test.
#include "storm/depth/basavg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "storm/depth/lnkstm.h"
#include "storm/search/report.h"

namespace kavri {
namespace {

class BasinAverage : public ::testing::Test {
  protected:
    BasinAverage() {
        ctx.basin.BAREA = 16.0f;
        // Rows A and B lie inside the basin (areas 1 and 4 within it); from C
        // on every isohyet covers the whole basin of 16 square miles. The
        // storm row follows C.
        iso.AREAIN.fill(16.0f);
        iso.AREAIN(1) = 1.0f;
        iso.AREAIN(2) = 4.0f;
        LNKSTM(iso, 60.0f);
        // Depths 10, 7, 4 at A, B, C; 3 at the storm row, 2 at D, then none;
        // increment j has j times these depths.
        const float first[] = {10, 7, 4, 2};
        for (int j = 1; j <= 12; ++j) {
            for (int i = 1; i <= 4; ++i) iso.DEPTH(i, j) = first[i - 1] * static_cast<float>(j);
            iso.DEPTH(20, j) = 3.0f * static_cast<float>(j);
        }
    }

    void average(int16_t& nerr) {
        BASAVG(ctx,
               {.NCOL = 12,
                .DEPTH = iso.DEPTH.values(),
                .AREAIN = iso.AREAIN,
                .NXTISO = iso.NXTISO,
                .BAREA = ctx.basin.BAREA},
               avg, nerr);
    }

    test::Report report;
    ProgramContext& ctx = report.ctx;
    ISOHYT& iso = ctx.isohyt;
    std::vector<float> avg = std::vector<float>(20, -1.0f);
};

TEST_F(BasinAverage, SumsTheFrustaBetweenNeighbouringIsohyets) {
    // Volume: (10 - 7)(1 + 4 + 2)/3 + (7 - 4)(4 + 16 + 8)/3 + (4 - 3) 16 +
    // (3 - 2) 16 + (2 - 0) 16 = 7 + 28 + 16 + 16 + 32 = 99, over 16 square
    // miles.
    int16_t nerr = 0;
    average(nerr);
    EXPECT_EQ(nerr, 0);
    for (int j = 1; j <= 12; ++j) EXPECT_FLOAT_EQ(avg[j - 1], 6.1875f * j) << "increment " << j;
    EXPECT_EQ(avg[12], -1.0f);  // only the columns asked for
    EXPECT_TRUE(report.take().empty());
}

TEST_F(BasinAverage, TakesAnyNumberOfColumns) {
    // The depth-duration table's 19 columns, each the first column's depths.
    Array2<float, 20, 19> table;
    for (int c = 1; c <= 19; ++c) {
        for (int i = 1; i <= 20; ++i) table(i, c) = iso.DEPTH(i, 1);
    }
    int16_t nerr = 0;
    BASAVG(ctx,
           {.NCOL = 19,
            .DEPTH = table.values(),
            .AREAIN = iso.AREAIN,
            .NXTISO = iso.NXTISO,
            .BAREA = ctx.basin.BAREA},
           avg, nerr);
    for (int c = 1; c <= 19; ++c) EXPECT_FLOAT_EQ(avg[c - 1], 6.1875f) << "column " << c;
}

TEST_F(BasinAverage, NoAverageWithoutAreaOrRain) {
    struct Case {
        const char* what;
        bool outside;  // the basin lies beyond D, the first isohyet without rain
        float barea;
        int16_t nerr;
    };
    const Case cases[] = {
        {"basin without area", false, 0.0f, 0},
        {"an earlier error of the basin", false, 16.0f, 1},
        {"storm outside the basin", true, 16.0f, 0},  // last: it changes the fixture
    };
    for (const Case& c : cases) {
        if (c.outside) {
            // Only column 1 decides the reach: D has rain in the later ones.
            for (int i = 1; i <= 5; ++i) iso.AREAIN(i) = 0.0f;
            iso.AREAIN(20) = 0.0f;
            iso.DEPTH(4, 1) = 0.0f;
        }
        ctx.basin.BAREA = c.barea;
        int16_t nerr = c.nerr;
        average(nerr);
        EXPECT_EQ(nerr, c.nerr) << c.what;
        for (int j = 1; j <= 12; ++j) EXPECT_EQ(avg[j - 1], 0.0f) << c.what << ", increment " << j;
        EXPECT_TRUE(report.take().empty()) << c.what;
    }
}

TEST_F(BasinAverage, ReportsEveryDecreaseOfTheAreaWithinTheBasin) {
    // B shrinks to 0.5 after A, and the storm row to 12.25 after C.
    iso.AREAIN(2) = 0.5f;
    iso.AREAIN(20) = 12.25f;
    ctx.cardio.LINES = 30;
    int16_t nerr = 0;
    average(nerr);
    EXPECT_EQ(nerr, 2);
    for (int j = 1; j <= 12; ++j) EXPECT_EQ(avg[j - 1], 0.0f);
    const std::string text =
        " *** KAVRI ERROR 3 --- AREA WITHIN BASIN DOES NOT INCREASE WITH "
        "ISOHYET SIZE.  A1 =";
    EXPECT_EQ(report.take(), (std::vector<std::string>{"", text + "    1.00, A2 =    0.50", "", "",
                                                       text + "   16.00, A2 =   12.25", ""}));
    EXPECT_EQ(ctx.cardio.LINES, 30);  // the messages do not count
}

TEST_F(BasinAverage, AreasEqualButForRoundingAreNoDecrease) {
    // Both isohyets hold the whole basin; their computed areas differ in the
    // last bits (as two ellipse clippings of one boundary can).
    iso.AREAIN.fill(1875.28979f);
    iso.AREAIN(1) = 1.0f;
    iso.AREAIN(2) = 4.0f;
    iso.AREAIN(4) = 1875.28967f;
    ctx.basin.BAREA = 1875.28979f;
    int16_t nerr = 0;
    average(nerr);
    EXPECT_EQ(nerr, 0);
    EXPECT_TRUE(report.take().empty());
    EXPECT_GT(avg[0], 0.0f);
}

// The volume of column j worked the plain way: the whole walk of the list for
// each column, the frustum mean taken afresh at every step.
float columnVolume(const ISOHYT& iso, std::span<const float> depth, int j) {
    const auto d = [&](int r) { return depth[static_cast<std::size_t>((j - 1) * 20 + r - 1)]; };
    float v = d(19) * iso.AREAIN(19);
    for (int r = 1, n = 0; n < iso.NISO; ++n) {
        const int s = iso.NXTISO(r);
        if (s < 1 || s > 20) break;
        const float ar = iso.AREAIN(r);
        const float as = iso.AREAIN(s);
        v += (d(r) - d(s)) * (ar + as + std::sqrt(ar * as)) / 3.0f;
        r = s;
    }
    return v;
}

// BASAVG builds all columns' volumes together, step by step, four columns at
// a time and the rest one by one; every average must still be, bit for bit,
// the plain per-column sum.
TEST_F(BasinAverage, StepwiseVolumesMatchThePlainSumBitForBit) {
    std::mt19937 random(20270103);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (const float sa : {10.0f, 60.0f, 437.5f, 1000.0f, 19999.0f, 70000.0f}) {
        for (const int16_t ncol : {int16_t{3}, int16_t{5}, int16_t{12}, int16_t{19}}) {
            ISOHYT fresh;
            iso = fresh;
            LNKSTM(iso, sa);
            // Areas growing along the list, the storm row at its place.
            float area = 0.0f;
            for (int r = 1, n = 0; n <= iso.NISO && r >= 1 && r <= 20; ++n) {
                iso.AREAIN(r) = area += 40.0f * unit(random);
                r = iso.NXTISO(r);
            }
            if (sa > 20000.0f) iso.AREAIN.fill(area);  // every isohyet holds the whole basin
            ctx.basin.BAREA = area * 1.25f;
            Array2<float, 20, 19> table;
            for (float& v : table.values()) v = 30.0f * unit(random);
            std::vector<float> got(19, -1.0f);
            int16_t nerr = 0;
            BASAVG(ctx,
                   {.NCOL = ncol,
                    .DEPTH = table.values(),
                    .AREAIN = iso.AREAIN,
                    .NXTISO = iso.NXTISO,
                    .BAREA = ctx.basin.BAREA},
                   got, nerr);
            ASSERT_EQ(nerr, 0) << sa;
            for (int j = 1; j <= ncol; ++j) {
                const float expected = columnVolume(iso, table.values(), j) / ctx.basin.BAREA;
                const float average = got[static_cast<std::size_t>(j - 1)];
                EXPECT_EQ(std::memcmp(&average, &expected, sizeof(float)), 0)
                    << "SA " << sa << ", column " << j << ": " << average << " vs " << expected;
            }
        }
    }
}

}  // namespace
}  // namespace kavri
