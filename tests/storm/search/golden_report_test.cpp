// Whole reports of the storm computation, line by line, against reports
// reckoned independently (storm_oracle.h): a full search, a storm fixed on
// the SA card, and a basin given by BA and SI cards with its empty plot.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "report.h"
#include "search_setup.h"
#include "storm/geometry/bndori.h"
#include "storm/search/pmsbas.h"
#include "storm_oracle.h"

namespace kavri {
namespace {

using test::Areas;
using test::Increments;

// Lines that fit on one page. A block that brings the count to exactly 60 stays on the page, and
// one more line moves it to the next.
constexpr int kPage = 60;

// The oracle's report, with the page control of a 60-line page.
class ExpectedReport {
  public:
    // The count starts at the lines taken as already printed on the first page. The tests pass 14,
    // though those lines are not part of the expected text.
    explicit ExpectedReport(int lines) : lines_(lines) {}

    void page(int n) {
        if (lines_ + n > kPage) {
            text.push_back("1");
            lines_ = 1;
        }
    }
    // Counts what the block really holds, not the number asked of page(), so the two may differ
    // without upsetting later page breaks.
    void add(const std::vector<std::string>& block) {
        text.insert(text.end(), block.begin(), block.end());
        lines_ += static_cast<int>(block.size());
    }

    std::vector<std::string> text;

  private:
    int lines_;
};

// The oracle's side of one basin.
struct Storm {
    // A reference, so the preferred orientation, peak count and basin area are read at each call.
    // The expected report is built before PMSBAS runs, because PMSBAS writes to the same context.
    const ProgramContext& ctx;

    // Isohyet i sits in slot i - 1, and the storm area itself takes the last slot, 19, whatever
    // its rank by size.
    Areas sizes(float sa) const {
        Areas s{};
        for (int i = 1; i <= 19; ++i) s[static_cast<std::size_t>(i - 1)] = ctx.isohyt.ISOARE(i);
        s[19] = sa;
        return s;
    }
    // Sums the first NPEAK increments of the basin average; the search ranks storms by this
    // figure.
    float peak(const Increments& avg) const {
        float sum = 0.0f;
        for (int j = 0; j < ctx.stmpar.NPEAK; ++j) sum += avg[static_cast<std::size_t>(j)];
        return sum;
    }
    test::StormDepths depths(const Increments& inc, float sa, float orient,
                             const Areas& areas) const {
        return test::stormDepths(ctx.gentab, inc, sa, orient, ctx.stmpar.PREFOR, areas,
                                 ctx.basin.BAREA);
    }
};

// The isohyet table of the chosen storm; returns its averages.
Increments expectStormTable(ExpectedReport& report, const Storm& storm, float sa, float orient,
                            const Areas& areas) {
    // The increments are computed afresh for this storm area rather than read from PMPINC, so any
    // area works, such as 1200, which has no row there.
    const ProgramContext& ctx = storm.ctx;
    const test::StormDepths d = storm.depths(test::increments(ctx, sa), sa, orient, areas);
    report.page(29);
    report.add(test::stormHeading(ctx.basin.BNAME, sa, orient, ctx.stmpar.PREFOR, ctx.basin.XSC,
                                  ctx.basin.YSC));
    std::vector<std::string> rows;
    for (int i = 1; i <= 19; ++i) {
        rows.push_back(test::isohyetRow(ctx.isohyt.LABEL(i), ctx.isohyt.ISOARE(i),
                                        areas[static_cast<std::size_t>(i - 1)],
                                        d.depth[static_cast<std::size_t>(i - 1)]));
    }
    rows.push_back("");
    rows.push_back(test::averageRow(d.average));
    report.add(rows);
    return d.average;
}

// The flag tells a callback that was never reached from one that was handed zeros.
struct Captured {
    bool called = false;
    float sa = 0.0f;
    Increments avg{};
};

// The callable keeps a reference to c, so c must outlive the PMSBAS call. It adds no lines to the
// report and leaves its other arguments alone.
TemporalDistribution capture(Captured& c) {
    return [&c](ProgramContext&, float SA, AverageDepths& AVGDEP, int16_t&, BasinResults&) {
        c.called = true;
        c.sa = SA;
        for (int j = 1; j <= 12; ++j) c.avg[static_cast<std::size_t>(j - 1)] = AVGDEP(j);
    };
}

// Compares the lines both sides have, then the counts, so a missing line shows the first place of
// difference without reading past the shorter list.
void expectLines(const std::vector<std::string>& actual, const std::vector<std::string>& expected) {
    for (std::size_t n = 0; n < std::min(actual.size(), expected.size()); ++n) {
        EXPECT_EQ(actual[n], expected[n]) << "line " << n + 1;
    }
    EXPECT_EQ(actual.size(), expected.size());
}

TEST(GoldenReport, FullSearchOverAreaAndOrientation) {
    // A basin 120 by 30 miles whose long axis lies at 312 degrees; the search
    // starts from that axis. Phase 1 is best at 310, so phase 2 tries 305 and
    // 315; the preferred orientation of 270 reduces the depths beyond 310.
    test::Report out;
    ProgramContext& ctx = out.ctx;
    test::prepareStorm(ctx);
    test::setBoundary(ctx, test::rectangle(312.0f), 50.0f, 50.0f);
    ctx.stmpar.PREFOR = 270.0f;
    const Storm storm{ctx};

    ExpectedReport expected(14);
    // The exact starting axis is needed, since the area scan uses it before any rounding to the
    // ten-degree trials.
    const float start = BNDORI(ctx.basin);
    // Area scan at the start orientation.
    expected.page(51);
    expected.add(test::scanHeading(" VARYING STORM AREA SIZE AND FIXED ORIENTATION", 3));
    Areas standard = test::areasAt(ctx.basin, start, storm.sizes(20000.0f));
    float best = 0.0f;
    float sasel = 0.0f;
    std::vector<std::string> rows;
    for (int i = 1; i <= 17; ++i) {
        // The 17th isohyet, 25000 square miles, is capped at 20000. Its storm slot then keeps the
        // area already measured for 20000; the smaller ones copy their own isohyet's area into
        // that slot.
        const float sa = std::min(ctx.isohyt.ISOARE(i), 20000.0f);
        Areas areas = standard;
        if (ctx.isohyt.ISOARE(i) <= 20000.0f) areas[19] = areas[static_cast<std::size_t>(i - 1)];
        Increments inc{};
        for (int j = 1; j <= 12; ++j)
            inc[static_cast<std::size_t>(j - 1)] = ctx.isohyt.PMPINC(i, j);
        const test::StormDepths d = storm.depths(inc, sa, start, areas);
        rows.push_back(
            test::scanRow(sa, test::normalised(start), d.average, storm.peak(d.average)));
        // Strictly greater, so the first of equal peaks is kept.
        if (storm.peak(d.average) > best) {
            best = storm.peak(d.average);
            sasel = sa;
        }
    }
    expected.add(rows);
    // Orientation scan at the chosen area.
    expected.page(27);
    expected.add(test::scanHeading(" FIXED STORM AREA SIZE AND VARYING ORIENTATION", 3));
    const Increments inc = test::increments(ctx, sasel);
    float orsel = start;
    // Best carries over from the area scan: an orientation must beat the peak already found at the
    // start axis, or orsel stays at start.
    const auto trial = [&](float orient) {
        const Areas areas = test::areasAt(ctx.basin, orient, storm.sizes(sasel));
        const test::StormDepths d = storm.depths(inc, sasel, orient, areas);
        rows.push_back(test::scanRow(sasel, orient, d.average, storm.peak(d.average)));
        if (storm.peak(d.average) > best) {
            best = storm.peak(d.average);
            orsel = orient;
        }
    };
    rows.clear();
    // Eighteen trials, 140 to 310; the two five-degree trials bring the table to 20 rows.
    for (float o = 140.0f; o <= 310.0f; o += 10.0f) trial(o);
    EXPECT_EQ(orsel, 310.0f);
    // A copy is needed because the first fine trial may change orsel; the second must still be
    // 315, not 310.
    const float phase1 = orsel;
    trial(phase1 - 5.0f);
    trial(phase1 + 5.0f);
    expected.add(rows);
    const Increments avg = expectStormTable(expected, storm, sasel, orsel,
                                            test::areasAt(ctx.basin, orsel, storm.sizes(sasel)));

    Captured c;
    int16_t nerr = 0;
    BasinResults results;
    PMSBAS(ctx, nerr, results, capture(c));
    EXPECT_EQ(nerr, 0);
    // Printed lines must match exactly, while the averages handed on, which are unrounded, are
    // compared within 1e-4.
    expectLines(out.take(), expected.text);
    EXPECT_EQ(ctx.isohyt.STMARE, sasel);
    EXPECT_EQ(ctx.stmpar.ORIENT, orsel);
    // Stops here if the callback never ran, as the values below would only be defaults.
    ASSERT_TRUE(c.called);
    EXPECT_EQ(c.sa, sasel);
    for (int j = 0; j < 12; ++j) EXPECT_NEAR(c.avg[j], avg[j], 1e-4f) << "increment " << j + 1;
}

TEST(GoldenReport, StormFixedOnTheCard) {
    // 50000 square miles at orientation 90 are computed as 20000 at 270: no
    // scan is printed.
    test::Report out;
    ProgramContext& ctx = out.ctx;
    test::prepareStorm(ctx);
    test::setBoundary(ctx, test::rectangle(280.0f), 50.0f, 50.0f);
    ctx.isohyt.STMARE = 50000.0f;
    ctx.stmpar.ORIENT = 90.0f;
    // The storm lies 70 degrees away from this, past the 65 at which ORIFAC gives its largest
    // reduction, 0.85 at 20000 square miles.
    ctx.stmpar.PREFOR = 200.0f;
    const Storm storm{ctx};

    ExpectedReport expected(14);
    const Areas areas = test::areasAt(ctx.basin, 270.0f, storm.sizes(20000.0f));
    const Increments avg = expectStormTable(expected, storm, 20000.0f, 270.0f, areas);

    Captured c;
    int16_t nerr = 0;
    BasinResults results;
    PMSBAS(ctx, nerr, results, capture(c));
    EXPECT_EQ(nerr, 0);
    expectLines(out.take(), expected.text);
    EXPECT_EQ(ctx.isohyt.STMARE, 50000.0f);  // the card's value is kept
    EXPECT_EQ(ctx.stmpar.ORIENT, 270.0f);
    ASSERT_TRUE(c.called);
    EXPECT_EQ(c.sa, 20000.0f);
    for (int j = 0; j < 12; ++j) EXPECT_NEAR(c.avg[j], avg[j], 1e-4f) << "increment " << j + 1;
}

TEST(GoldenReport, BasinGivenByAreaAndIsohyetAreasWithItsEmptyPlot) {
    test::Report out;
    ProgramContext& ctx = out.ctx;
    test::prepareStorm(ctx);
    ctx.basin.BNAME = "SICARDS ";
    ctx.basin.BAREA = 500.0f;
    ctx.basin.XSC = 12.5f;
    ctx.basin.YSC = 40.0f;
    // Together with AREAIN this supplies the areas directly, so the same 20 numbers feed both the
    // program and the oracle.
    ctx.cardsn.SISEEN = true;
    const float given[20] = {10,  25,  50,  100, 170, 260, 340, 420, 470, 495,
                             500, 500, 500, 500, 500, 500, 500, 500, 500, 480};
    Areas areas{};
    for (int i = 1; i <= 20; ++i) {
        ctx.isohyt.AREAIN(i) = given[i - 1];
        areas[static_cast<std::size_t>(i - 1)] = given[i - 1];
    }
    ctx.isohyt.STMARE = 1200.0f;  // between I and J: its row holds 480
    ctx.stmpar.ORIENT = 200.0f;
    // Again 70 degrees off, but 1200 is only a third of the way from 300 to 3000, so the factor is
    // 1 - 0.15/3 = 0.95.
    ctx.stmpar.PREFOR = 270.0f;
    ctx.cardio.IPLOT = 2;
    ctx.plot.PLTOFF = true;
    const Storm storm{ctx};

    ExpectedReport expected(14);
    expectStormTable(expected, storm, 1200.0f, 200.0f, areas);
    // 45 lines used; the plot's 58 start a page: blank, since the basin has
    // no boundary to draw.
    expected.page(58);
    // 45 + 58 = 103 exceeds 60, so a "1" line precedes these. Each is 115 spaces, not an empty
    // string, as trailing blanks are compared too.
    expected.add(std::vector<std::string>(58, std::string(115, ' ')));

    Captured c;
    int16_t nerr = 0;
    BasinResults results;
    PMSBAS(ctx, nerr, results, capture(c));
    EXPECT_EQ(nerr, 0);
    expectLines(out.take(), expected.text);
    EXPECT_TRUE(c.called);
    EXPECT_TRUE(ctx.plot.PLTOFF);  // switched off again after printing
}

}  // namespace
}  // namespace kavri
