// What the card routines leave for the storm computation, across the basins
// of a deck and across decks: the decks run through the driver with the
// built basin reader and boundary, and the storm computation only takes note
// of the records it is given.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cards/card_pass.h"
#include "common/text.h"
#include "driver/driver.h"
#include "driver/internal_files.h"
#include "run_files.h"

namespace kavri {
namespace {

using test::fixCard;

// The records as the storm computation sees them.
struct Seen {
    std::string BNAME;
    float XSC, YSC;
    float STMARE, ORIENT;
    int16_t NPEAK;
    float PMPDEP6, PMPDEP72;  // of the 10 square-mile column
    float RATIO1, TINT;
    std::vector<int16_t> SEQ;
    bool PUNON;
    std::string PUNFMT;
};

std::vector<Seen> runDeck(const std::vector<std::string>& cards) {
    LibraryState lib;
    test::RunFiles run;
    run.openDeckAndReport(cards);
    run.copyTables();
    openInternalFiles(run.ctx(), run.file("KAVRIT.DAT"));
    std::vector<Seen> seen;
    DriverCalls calls = builtDriverCalls(lib);
    calls.PMPTAB = [](ProgramContext&, BasinResults&) {};
    calls.PMSBAS = [&](ProgramContext& ctx, int16_t&, BasinResults&) {
        const auto& seq = ctx.timdst.SEQ.values();
        seen.push_back({ctx.basin.BNAME, ctx.basin.XSC, ctx.basin.YSC, ctx.isohyt.STMARE,
                        ctx.stmpar.ORIENT, ctx.stmpar.NPEAK, ctx.pmpcom.PMPDEP(1, 1),
                        ctx.pmpcom.PMPDEP(5, 1), ctx.timdst.RATIO1, ctx.timdst.TINT,
                        std::vector<int16_t>(seq.begin(), seq.end()), ctx.punopt.PUNON,
                        std::string(trimRight(ctx.punopt.PUNFMT))});
    };
    runDecks(run.ctx(), calls);
    return seen;
}

const std::vector<int16_t> kDeckSequence = {7, 6, 8, 5, 9, 4, 10, 3, 11, 2, 12, 1};
const std::vector<int16_t> kPeakAt5 = {5, 6, 7, 8, 4, 9, 3, 10, 2, 11, 1, 12};

TEST(RecordLifetimes, BasinsAndDecksSeeWhatTheCardsLeft) {
    const auto seen = runDeck(
        {// Deck 1: a boundary basin, then a basin by area computed twice.
         "BN   ONE", fixCard("BX", {"0", "2", "2", "0"}), fixCard("BY", {"0", "0", "2", "2"}),
         fixCard("HP", {"10", "1", "2", "3", "4", "5"}), fixCard("ST", {"60", "0.30", "5"}),
         "PU    ON(F8.2)", fixCard("SA", {"100", "200", "4"}), "BN   TWO", fixCard("BA", {"50"}),
         fixCard("SI", {"0"}), fixCard("SA", {"100", "200"}), "GO", fixCard("SA", {"300", "250"}),
         "GO", "*FREE", "ZZ",
         // Deck 2, in free fields as the first deck left the reader.
         "BN THREE", "BA 20", "SI 0", "SA 50,180", "ZZ",
         // Deck 3: two boundary basins without SC cards.
         "BN FOUR", "BX 10 12 12 10", "BY 10 10 12 12", "BN FIVE", "BX 20 22 22 20",
         "BY 20 20 22 22", "ZZ"});
    ASSERT_EQ(seen.size(), 6u);

    // The first basin's centroid is its storm centre.
    EXPECT_EQ(seen[0].BNAME, "     ONE");
    EXPECT_EQ(seen[0].XSC, 1.0f);
    EXPECT_EQ(seen[0].YSC, 1.0f);
    EXPECT_EQ(seen[0].TINT, 60.0f);
    EXPECT_EQ(seen[0].SEQ, kPeakAt5);
    EXPECT_TRUE(seen[0].PUNON);
    EXPECT_EQ(seen[0].PUNFMT, "(F8.2)");
    EXPECT_EQ(seen[0].NPEAK, 4);

    // The second basin keeps that storm centre and the deck's timing, punch
    // settings and peak count; its blank SA field 3 keeps NPEAK.
    EXPECT_EQ(seen[1].BNAME, "     TWO");
    EXPECT_EQ(seen[1].XSC, 1.0f);
    EXPECT_EQ(seen[1].YSC, 1.0f);
    EXPECT_EQ(seen[1].STMARE, 100.0f);
    EXPECT_EQ(seen[1].NPEAK, 4);
    EXPECT_EQ(seen[1].TINT, 60.0f);
    EXPECT_EQ(seen[1].SEQ, kPeakAt5);
    EXPECT_TRUE(seen[1].PUNON);

    // After GO the same basin again with the new storm area.
    EXPECT_EQ(seen[2].BNAME, "     TWO");
    EXPECT_EQ(seen[2].STMARE, 300.0f);
    EXPECT_EQ(seen[2].ORIENT, 250.0f);

    // The next deck: PMP depths and the ratio carry over; the interval, the
    // sequence, the punch switch and format and the peak count are the
    // deck's defaults again; free fields are still in force.
    EXPECT_EQ(seen[3].BNAME, "   THREE");
    EXPECT_EQ(seen[3].STMARE, 50.0f);
    EXPECT_EQ(seen[3].ORIENT, 180.0f);
    EXPECT_EQ(seen[3].PMPDEP6, 1.0f);
    EXPECT_EQ(seen[3].PMPDEP72, 5.0f);
    EXPECT_EQ(seen[3].RATIO1, 0.30f);
    EXPECT_EQ(seen[3].TINT, 360.0f);
    EXPECT_EQ(seen[3].SEQ, kDeckSequence);
    EXPECT_FALSE(seen[3].PUNON);
    EXPECT_EQ(seen[3].PUNFMT, "('PI',F6.3,9F8.3)");
    EXPECT_EQ(seen[3].NPEAK, 3);

    // A new deck forgets the storm centre flag, so its first boundary gives
    // the centre; a BN card does not, so the second basin keeps it.
    EXPECT_EQ(seen[4].XSC, 11.0f);
    EXPECT_EQ(seen[4].YSC, 11.0f);
    EXPECT_EQ(seen[5].BNAME, "    FIVE");
    EXPECT_EQ(seen[5].XSC, 11.0f);
    EXPECT_EQ(seen[5].YSC, 11.0f);
}

}  // namespace
}  // namespace kavri
