/*
 * Checks when the printed report moves to a new page and what its heading looks like. Each check
 * runs one routine in a fresh RunFiles context, so the report file holds just what that routine
 * wrote. The line counter is read from the context and the text from report(), which closes the
 * report unit and therefore comes after the last write.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/banner.h"
#include "records/page_fit.h"
#include "run_files.h"

namespace kavri {
namespace {

// A block fits while LINES plus its length is at most 60: 40 + 20 stays on the page, 41 + 20 = 61
// starts a new one. A block of 100 lines gets a new page even when the counter is 0.
TEST(PageFit, StartsAPageOnlyWhenTheBlockWouldNotFit) {
    struct Case {
        int16_t lines, n;
        bool newPage;
    };
    const Case cases[] = {{40, 20, false}, {41, 20, true}, {0, 60, false},
                          {0, 100, true},  {59, 1, false}, {60, 1, true}};
    for (const auto& c : cases) {
        test::RunFiles run;
        run.openDeckAndReport({});
        run.ctx().cardio.LINES = c.lines;
        PAGFIT(run.ctx(), c.n);
        // A new page writes a line holding only the page control "1" and counts it, so LINES
        // becomes 1. When the block fits, neither the counter nor the report changes.
        EXPECT_EQ(run.ctx().cardio.LINES, c.newPage ? 1 : c.lines) << c.lines << "+" << c.n;
        EXPECT_EQ(run.report(),
                  c.newPage ? std::vector<std::string>{"1"} : std::vector<std::string>{});
    }
}

// The banner of a run on 5 March 1991 at 09:07:03, as printed by gfortran
// from the layout: page control, the left box from column 2, 50 blanks and a
// blank, the right box; five empty lines; the block letters indented by 45.
const std::vector<std::string> kBanner = {
    "1*****************************************                                                   "
    "***************************************",
    " *                                       *                                                   "
    "*                                     *",
    " *    PROBABLE MAXIMUM STORM  (KAVRI)    *                                                   "
    "*  KAVRI - HYDROLOGIC DESIGN STORMS   *",
    " *             NOVEMBER 1982             *                                                   "
    "*    ELLIPTICAL ISOHYETAL PATTERNS    *",
    " *           REVISED  APRIL 91           *                                                   "
    "*   PLACED FOR MAXIMUM BASIN DEPTH    *",
    " *                                       *                                                   "
    "* HYETOGRAPHS TO CARDS AND RBX FILES  *",
    " *  RUN DATE 03/05/1991    TIME 09:07:03 *                                                   "
    "* CHECK THE TABLES BEFORE DESIGN USE  *",
    " *                                       *                                                   "
    "*                                     *",
    " *****************************************                                                   "
    "***************************************",
    "",
    "",
    "",
    "",
    "",
};

// The comparison is exact, so the trailing blanks of these rows count too.
const std::vector<std::string> kLetters = {
    "                                             KK   KK    AAA    VV   VV  RRRRRR   IIIIIII",
    "                                             KK  KK    AA AA   VV   VV  RR   RR    III  ",
    "                                             KK KK    AA   AA  VV   VV  RR   RR    III  ",
    "                                             KKKK     AA   AA  VV   VV  RRRRRR     III  ",
    "                                             KK KK    AAAAAAA   VV VV   RR RR      III  ",
    "                                             KK  KK   AA   AA    VVV    RR  RR     III  ",
    "                                             KK   KK  AA   AA     V     RR   RR  IIIIIII",
};

TEST(Banner, BoxesDateAndBlockLetters) {
    test::RunFiles run;
    run.openDeckAndReport({});
    // A count left from earlier output: BANNER has to set the counter, not add to it, which would
    // give 47.
    run.ctx().cardio.LINES = 33;
    BANNER(run.ctx(), 0, kRevision);
    // The 14 are the nine rows of the boxes and the five empty lines; the seven rows of block
    // letters printed after them are not counted.
    EXPECT_EQ(run.ctx().cardio.LINES, 14);
    std::vector<std::string> expected = kBanner;
    expected.insert(expected.end(), kLetters.begin(), kLetters.end());
    EXPECT_EQ(run.report(), expected);
}

// The second argument decides about the letters: 0 prints them, 1 leaves them out, with the same
// count of 14.
TEST(Banner, WithoutBlockLetters) {
    test::RunFiles run;
    run.openDeckAndReport({});
    BANNER(run.ctx(), 1, kRevision);
    EXPECT_EQ(run.ctx().cardio.LINES, 14);
    EXPECT_EQ(run.report(), kBanner);
}

TEST(Banner, ShowsTheClockOfTheRun) {
    test::RunFiles run;
    run.openDeckAndReport({});
    run.ctx().clock.setOverride(ClockTime{2024, 12, 31, 23, 59, 58, 99});
    BANNER(run.ctx(), 1, "REV 2    ");
    const auto lines = run.report();
    ASSERT_GE(lines.size(), 7u);
    // The left box ends in column 42. The 4 blanks are the tail of the nine-character revision
    // text, the 11 the box's own padding.
    EXPECT_EQ(lines[4].substr(0, 42),
              " *           REVISED REV 2" + std::string(4 + 11, ' ') + "*");
    EXPECT_EQ(lines[6].substr(0, 42), " *  RUN DATE 12/31/2024    TIME 23:59:58 *");
}

}  // namespace
}  // namespace kavri
