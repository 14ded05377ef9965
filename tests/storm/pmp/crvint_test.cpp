/*
 * Checks interpolation by CRVINT on tables whose tangents CRVFIT has computed first. The fixture
 * keeps the table and one CRVCOM together, and both calls share that CRVCOM: the fit leaves its
 * count and tangents there, and later lookups read them and move the interval hint LASTK. A table
 * therefore has to be fitted before it is evaluated, and a lookup with a different count is
 * expected to fail with a status. Expected values come from hand-worked cubics, straight lines and
 * a peaked table, and error cases also compare the printed report.
 */
#include "storm/pmp/crvint.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report_fixture.h"
#include "storm/pmp/crvfit.h"

namespace kavri {
namespace {

using Lines = std::vector<std::string>;

const std::string kStars = " " + std::string(60, '*');

// The caller passes NVAL already padded to five columns, such as "    3" or "  201", because whole
// lines are compared.
Lines crvintError(const std::string& nval, const Lines& detail) {
    Lines lines = {"", "", kStars, " ERROR IN FUNCTION CRVINT", "", " ***** NVAL= " + nval};
    lines.insert(lines.end(), detail.begin(), detail.end());
    return lines;
}

struct Point {
    float value;
    float slope;
    int16_t ierr;
};

class CrvintTest : public test::ReportFixture {
  protected:
    // Keeps copies of the table because each later lookup passes it again beside the tangents. A
    // failed ASSERT here leaves only this helper: from SetUp the test body is then skipped, but a
    // test calling it directly runs on.
    void fit(const std::vector<float>& x, const std::vector<float>& y) {
        x_ = x;
        y_ = y;
        int16_t ierr = -1;
        CRVFIT(ctx, crv, {.IPRT = 0, .NVAL = static_cast<int16_t>(x.size()), .X = x_, .Y = y_},
               ierr);
        ASSERT_EQ(ierr, 0);
    }
    Point at(float xin, int16_t iextr = 0) {
        return at(xin, iextr, static_cast<int16_t>(x_.size()));
    }
    Point at(float xin, int16_t iextr, int16_t nval) {
        // The starting slope -77 and status -1 are markers, so an output that CRVINT leaves alone
        // can be told from one it set.
        Point p{0.0f, -77.0f, -1};
        p.value = CRVINT(ctx, crv, {.IEXTR = iextr, .NVAL = nval, .X = x_, .Y = y_, .XIN = xin},
                         p.slope, p.ierr);
        return p;
    }
    CRVCOM crv;
    std::vector<float> x_;
    std::vector<float> y_;
};

// The table X = 1, 2, 4, Y = 10, 20, 30 has slopes 10, 5 and, by hand,
// tangents 12 (hm(2·10-5, 10)), 20/3 (hm(10, 5)) and 4 (hm(5, 1/(2/5-1/10))).
class ThreePointCurve : public CrvintTest {
  protected:
    void SetUp() override { fit({1, 2, 4}, {10, 20, 30}); }
};

TEST_F(ThreePointCurve, HermiteCubicBetweenThePoints) {
    struct Case {
        float xin;
        float value;
        float slope;
    };
    // On [2, 4]: H = 2, S = 5, C2 = -7/6, C3 = 1/6; on [1, 2]: H = 1, S = 10,
    // C2 = -2/3, C3 = -4/3.
    const std::vector<Case> cases = {
        {3.0f, 77.0f / 3.0f, 29.0f / 6.0f},
        {1.5f, 47.0f / 3.0f, 31.0f / 3.0f},
        {1.0f, 10.0f, 12.0f},
        {2.0f, 20.0f, 20.0f / 3.0f},
        {4.0f, 30.0f, 4.0f},
    };
    // At 3.0, D = 1 from the left point: 20 + 20/3 - 7/6 + 1/6 = 77/3, with slope 20/3 - 2·7/6 +
    // 3·1/6 = 29/6.
    for (const auto& c : cases) {
        const Point p = at(c.xin);
        EXPECT_EQ(p.ierr, 0);
        EXPECT_NEAR(p.value, c.value, 1e-5f) << c.xin;
        EXPECT_NEAR(p.slope, c.slope, 1e-5f) << c.xin;
    }
    EXPECT_TRUE(takeLines().empty());
}

// LASTK holds the right end of the interval found, 3 for [2, 4] and 2 for [1, 2]. The order of
// lookups matters, since each search starts from the hint left by the one before.
TEST_F(ThreePointCurve, IntervalSearchWrapsAroundFromTheLastOneFound) {
    EXPECT_NEAR(at(3.5f).value, 27.9375f, 1e-5f);  // [2, 4] with D = 1.5
    EXPECT_EQ(crv.LASTK, 3);
    const Point back = at(1.5f);  // [2, 4] fails, the hint wraps to [1, 2]
    EXPECT_EQ(crv.LASTK, 2);
    EXPECT_NEAR(back.value, 47.0f / 3.0f, 1e-5f);
    EXPECT_NEAR(at(3.0f).value, 77.0f / 3.0f, 1e-5f);
    EXPECT_EQ(crv.LASTK, 3);
}

// With IEXTR 0 or -5 the end tangent is extended; with 1 the end value is held and the slope is 0;
// with 2 or 3 the same values come back with status 4 and a report.
TEST_F(ThreePointCurve, OutsideTheTableByIextr) {
    struct Case {
        float xin;
        int16_t iextr;
        Point expected;
        Lines report;
    };
    // The "2" is fixed text: the case with IEXTR = 3 expects the same line.
    const Lines refused = {" EXTRAPOLATION ATTEMPTED, BUT NOT ALLOWED (IEXTR = 2)"};
    const std::vector<Case> cases = {
        {0.0f, 0, {-2.0f, 12.0f, 0}, {}},  // 10 + (0 - 1)·12
        {0.0f, -5, {-2.0f, 12.0f, 0}, {}},
        {0.0f, 1, {10.0f, 0.0f, 0}, {}},
        {0.0f,
         2,
         {10.0f, 0.0f, 4},
         crvintError("    3", {refused[0], " XIN =         0.00000     X(N) =         1.00000"})},
        {6.0f, 0, {38.0f, 4.0f, 0}, {}},  // 30 + (6 - 4)·4
        {6.0f, 1, {30.0f, 0.0f, 0}, {}},
        {6.0f,
         3,
         {30.0f, 0.0f, 4},
         crvintError("    3", {refused[0], " XIN =         6.00000     X(N) =         4.00000"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.xin << " IEXTR " << c.iextr);
        const Point p = at(c.xin, c.iextr);
        EXPECT_NEAR(p.value, c.expected.value, 1e-5f);
        EXPECT_NEAR(p.slope, c.expected.slope, 1e-5f);
        EXPECT_EQ(p.ierr, c.expected.ierr);
        EXPECT_EQ(takeLines(), c.report);
    }
}

TEST_F(CrvintTest, StraightLinesAreReproducedAndExtended) {
    fit({1, 3}, {2, 6});  // two points: y = 2x
    // 0 and 5 lie outside [1, 3], so the default IEXTR of 0 carries the line on past both ends.
    for (const float xin : {0.0f, 1.0f, 2.5f, 3.0f, 5.0f}) {
        const Point p = at(xin);
        EXPECT_FLOAT_EQ(p.value, 2.0f * xin);
        EXPECT_FLOAT_EQ(p.slope, 2.0f);
    }
    fit({0, 1, 3, 6}, {1, 3, 7, 13});  // y = 1 + 2x
    for (const float xin : {-1.0f, 0.5f, 2.0f, 4.5f, 8.0f}) {
        const Point p = at(xin);
        EXPECT_NEAR(p.value, 1.0f + 2.0f * xin, 1e-5f);
        EXPECT_NEAR(p.slope, 2.0f, 1e-5f);
    }
}

TEST_F(CrvintTest, NoOvershootAtAPeak) {
    const std::vector<float> x = {0, 1, 2, 3, 4};
    const std::vector<float> y = {0, 2, 3, 2, 0};
    fit(x, y);
    // A point found as the right end of its interval is rebuilt from the
    // cubic and may differ from Y in the last bit.
    for (std::size_t i = 0; i < x.size(); ++i) EXPECT_NEAR(at(x[i]).value, y[i], 1e-6f);
    EXPECT_FLOAT_EQ(at(2.0f).slope, 0.0f);
    // Samples every 0.01 across the table. The segment slopes change sign at x = 2, so the tangent
    // there is 0 and the cubics on both sides must stay at or below 3, with no tolerance.
    for (int i = 0; i <= 400; ++i) {
        const float xin = static_cast<float>(i) / 100.0f;
        EXPECT_LE(at(xin).value, 3.0f) << xin;
    }
}

TEST_F(CrvintTest, StatusesBeforeInterpolating) {
    // Fitting fewer than two points returns 0 without computing tangents, so the helper's
    // assertion holds and the status comes from CRVINT.
    fit({4}, {7.25f});  // one point
    Point p = at(9.0f);
    EXPECT_EQ(p.ierr, 1);
    EXPECT_EQ(p.value, 7.25f);
    EXPECT_EQ(p.slope, -77.0f);  // not changed
    EXPECT_EQ(takeLines(),
              crvintError("    1", {" CAUTION, Y SET EQUAL TO Y(1) -         7.25000"}));

    fit({}, {});
    EXPECT_EQ(at(1.0f).ierr, 2);
    EXPECT_EQ(takeLines(), crvintError("    0", {" INVALID NUMBER OF VALUES"}));

    fit({1, 2, 4}, {10, 20, 30});
    // Passes NVAL = 4 against the 3 left by the fit; the report names both counts.
    EXPECT_EQ(at(1.0f, 0, 4).ierr, 3);
    EXPECT_EQ(takeLines(),
              crvintError("    4", {" NUMBER OF VALUES SET BY SUBROUTINE CRVFIT =     3",
                                    " PROBABLY NEED TO CALL CRVFIT BEFORE INTERPOLATING "}));
}

// A failed fit of 201 points leaves NFIT = 201, but there are only 200
// tangents: the count is refused instead of read past them.
TEST_F(CrvintTest, CountBeyondTheTangentsIsInvalid) {
    // Fills the table directly, since fit() asserts a status of 0 and this fit must return 1.
    x_.assign(201, 0.0f);
    y_ = x_;
    int16_t ierr = 0;
    CRVFIT(ctx, crv, {.IPRT = 0, .NVAL = 201, .X = x_, .Y = y_}, ierr);
    ASSERT_EQ(ierr, 1);
    // Discards the report of the failed fit, so the comparison below sees only CRVINT's lines.
    takeLines();
    // NVAL equals NFIT here, so the mismatch status 3 cannot arise and only the limit on the count
    // can give 2.
    EXPECT_EQ(at(0.5f, 0, 201).ierr, 2);
    EXPECT_EQ(takeLines(), crvintError("  201", {" INVALID NUMBER OF VALUES"}));
}

}  // namespace
}  // namespace kavri
