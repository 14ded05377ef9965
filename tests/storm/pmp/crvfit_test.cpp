#include "storm/pmp/crvfit.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "report_fixture.h"

namespace kavri {
namespace {

using Lines = std::vector<std::string>;

const std::string kStars = " " + std::string(60, '*');

class CrvfitTest : public test::ReportFixture {
  protected:
    int16_t fit(const std::vector<float>& x, const std::vector<float>& y, int16_t iprt = 0) {
        int16_t ierr = -1;
        CRVFIT(ctx, crv, {.IPRT = iprt, .NVAL = static_cast<int16_t>(x.size()), .X = x, .Y = y},
               ierr);
        return ierr;
    }
    std::vector<float> tangents(int n) const {
        std::vector<float> t;
        for (int i = 1; i <= n; ++i) t.push_back(crv.TANG(i));
        return t;
    }
    CRVCOM crv;
};

struct TangentCase {
    const char* name;
    std::vector<float> x;
    std::vector<float> y;
    std::vector<float> tang;
};

// Tangents worked by hand from the segment slopes S(j).
TEST_F(CrvfitTest, TangentsByCase) {
    const std::vector<TangentCase> cases = {
        // y = 1 + 2x on uneven spacing: every tangent is the common slope,
        // the ends included, hm(2, 2) = 2.
        {"straight line", {0, 1, 3, 6}, {1, 3, 7, 13}, {2, 2, 2, 2}},
        // Only two points: both tangents are the one slope.
        {"two points", {1, 3}, {2, 6}, {2, 2}},
        // S = 2, 1, -1, -2: zero tangent at the peak; first end
        // hm(2·2-1, 2) = 2.4, last end hm(-2, 2·(-2)-(-1)) = hm(-2, -3) = -2.4.
        {"peak", {0, 1, 2, 3, 4}, {0, 2, 3, 2, 0}, {2.4f, 4.0f / 3.0f, 0, -4.0f / 3.0f, -2.4f}},
        // S = 1, 3: the flatter first segment feeds 1/(2/1 - 1/3) = 0.6 into
        // hm(0.6, 1) = 0.75 (2·1 - 3 = -1 would give hm(-1, 1) = 0); last end
        // hm(3, 2·3 - 1) = 3.75; interior hm(1, 3) = 1.5.
        {"flatter first segment", {0, 1, 2}, {0, 1, 4}, {0.75f, 1.5f, 3.75f}},
        // S = 3, 1: the mirror, the flatter last segment gives 0.75.
        {"flatter last segment", {0, 1, 2}, {0, 3, 4}, {3.75f, 1.5f, 0.75f}},
        // S = 0, 1: a zero slope makes the first and interior tangents 0;
        // last end hm(1, 2·1 - 0) = 4/3.
        {"flat start", {0, 1, 2}, {5, 5, 6}, {0, 0, 4.0f / 3.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        crv.TANG.fill(99.0f);
        EXPECT_EQ(fit(c.x, c.y), 0);
        const std::vector<float> got = tangents(static_cast<int>(c.x.size()));
        for (std::size_t i = 0; i < c.tang.size(); ++i) EXPECT_NEAR(got[i], c.tang[i], 1e-6f);
        EXPECT_EQ(crv.NFIT, static_cast<int16_t>(c.x.size()));
        EXPECT_EQ(crv.LASTK, 2);
    }
    EXPECT_TRUE(takeLines().empty());
}

TEST_F(CrvfitTest, FewerThanTwoPointsComputeNothing) {
    crv.TANG.fill(99.0f);
    crv.LASTK = 7;
    EXPECT_EQ(fit({4}, {1}), 0);
    EXPECT_EQ(crv.NFIT, 1);
    EXPECT_EQ(crv.LASTK, 2);
    EXPECT_EQ(crv.TANG(1), 99.0f);
    int16_t ierr = -1;
    CRVFIT(ctx, crv, {.IPRT = 1, .NVAL = -3, .X = {}, .Y = {}}, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(crv.NFIT, -3);
    EXPECT_TRUE(takeLines().empty());
}

TEST_F(CrvfitTest, TooManyPointsReportTheDimension) {
    const std::vector<float> x(201, 0.0f);
    EXPECT_EQ(fit(x, x), 1);
    EXPECT_EQ(crv.NFIT, 201);
    EXPECT_EQ(crv.LASTK, 2);
    EXPECT_EQ(takeLines(),
              (Lines{"", "", kStars, " ERROR IN SUBROUTINE CRVFIT", "",
                     " DIMENSION OF ARRAYS EXCEEDED", " ***** KDIM =   200     NVAL =   201"}));
}

TEST_F(CrvfitTest, TwoHundredPointsFit) {
    std::vector<float> x;
    for (int i = 0; i < 200; ++i) x.push_back(static_cast<float>(i));
    EXPECT_EQ(fit(x, x), 0);
    EXPECT_EQ(crv.TANG(200), 1.0f);
}

TEST_F(CrvfitTest, XNotIncreasingNamesTheSecondPointOfThePair) {
    struct Case {
        std::vector<float> x;
        Lines detail;
        int kept;  // tangents stored before the pair was reached
    };
    const std::vector<Case> cases = {
        // Segment 3 is first used for TANG(3): TANG(1), TANG(2) are stored.
        {{0, 1, 2, 2, 3}, {" *****  I=   4     X(I-1)=         2.00000X(I)=         2.00000"}, 2},
        // Segment 2 is needed by the first tangent already.
        {{0, 1.5f, -0.25f}, {" *****  I=   3     X(I-1)=         1.50000X(I)=        -0.25000"}, 0},
        {{3, 3}, {" *****  I=   2     X(I-1)=         3.00000X(I)=         3.00000"}, 0},
    };
    for (const auto& c : cases) {
        crv.TANG.fill(99.0f);
        const std::vector<float> y(c.x.size(), 1.0f);
        EXPECT_EQ(fit(c.x, y, 1), 2);
        EXPECT_EQ(crv.NFIT, static_cast<int16_t>(c.x.size()));
        Lines expected = {"",     "",
                          kStars, " ERROR IN SUBROUTINE CRVFIT",
                          "",     " X VALUES ARE NOT UNIQUE AND/OR INCREASING"};
        expected.insert(expected.end(), c.detail.begin(), c.detail.end());
        EXPECT_EQ(takeLines(), expected);  // and no tangents printed
        for (int i = 1; i <= static_cast<int>(c.x.size()); ++i) {
            EXPECT_EQ(crv.TANG(i) == 99.0f, i > c.kept) << "tangent " << i;
        }
    }
}

TEST_F(CrvfitTest, PrintsTangentsTenToALineWhenAsked) {
    std::vector<float> x;
    std::vector<float> y;
    for (int i = 0; i < 12; ++i) {
        x.push_back(static_cast<float>(i));
        y.push_back(2.0f * static_cast<float>(i));
    }
    EXPECT_EQ(fit(x, y, 1), 0);
    std::string ten;
    for (int i = 0; i < 10; ++i) ten += "  0.20000D+01";
    EXPECT_EQ(takeLines(),
              (Lines{"", " COMPUTED TANGENTS FROM CRVFIT", ten, "  0.20000D+01  0.20000D+01"}));

    EXPECT_EQ(fit({0, 1, 2}, {0, 1, 4}, 0), 0);
    EXPECT_TRUE(takeLines().empty());
    EXPECT_EQ(fit({0, 1, 2}, {0, 1, 4}, 2), 0);
    EXPECT_EQ(takeLines(), (Lines{"", " COMPUTED TANGENTS FROM CRVFIT",
                                  "  0.75000D+00  0.15000D+01  0.37500D+01"}));
}

TEST_F(CrvfitTest, TableShorterThanNvalIsRefused) {
    const std::vector<float> x = {0, 1};
    int16_t ierr = 0;
    EXPECT_THROW(CRVFIT(ctx, crv, {.IPRT = 0, .NVAL = 3, .X = x, .Y = x}, ierr), std::out_of_range);
}

}  // namespace
}  // namespace kavri
