// RDBASN on decks read by RDDECK: where passes end, the card actions, the
// flags of cards seen and the messages of the basin cards.
#include "cards/rdbasn.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cards/card_pass.h"
#include "cards/card_record.h"

namespace kavri {
namespace {

using Lines = std::vector<std::string>;
using test::card;
using test::CardPass;
using test::fixCard;

// Three calls read this deck in turn: card 1, then cards 2 to 4, then card 5 to the end. A second
// BN card ends a pass only when the pass has already read one, so BN THREE, met after SA, does not
// stop the third pass.
TEST(Rdbasn, PassesEndBeforeASecondBasinAfterGoAndAtTheDeckEnd) {
    CardPass deck({card("BN", " ONE"), card("BN", " TWO"), fixCard("HO", {"45"}), card("GO"),
                   fixCard("SA", {"100", "200"}), card("BN", " THREE"), card("GO"), card("ZZ")});
    ProgramRecords& r = deck.records();

    EXPECT_EQ(deck.pass(), 0);  // BN ONE alone: the second BN card is left unread
    // The name field covers columns 1 to 8 with the code columns blanked: two blanks, the four
    // data characters " ONE" and two blanks of padding make eight.
    EXPECT_EQ(r.basin.BNAME, "   ONE  ");
    EXPECT_FALSE(deck.DECKND);
    // NXTCOD holds the code of the card still waiting. The pass can therefore stop ahead of BN TWO
    // without consuming it, and the next call starts there.
    EXPECT_EQ(r.cardio.NXTCOD, "BN");

    EXPECT_EQ(deck.pass(), 0);  // BN TWO, HO, GO
    EXPECT_EQ(r.basin.BNAME, "   TWO  ");
    EXPECT_EQ(r.stmpar.PREFOR, 45.0f);
    EXPECT_FALSE(deck.DECKND);
    EXPECT_EQ(r.cardio.NXTCOD, "SA");

    // After GO the pass goes on with the same basin; a BN card met later in
    // it still starts a new basin; GO before ZZ ends the deck.
    EXPECT_EQ(deck.pass(), 0);
    EXPECT_EQ(r.isohyt.STMARE, 100.0f);
    EXPECT_EQ(r.basin.BNAME, "   THREE");
    EXPECT_TRUE(deck.DECKND);
    EXPECT_TRUE(deck.messages().empty());
}

TEST(Rdbasn, FlagsOfCardsSeenFollowTheirLifetimes) {
    CardPass deck({card("BN", " A"), fixCard("BA", {"50"}), fixCard("SI", {"0"}),
                   fixCard("SC", {"3", "4"}), fixCard("HP", {"10", "1", "2", "3", "4", "5"}),
                   card("ZW", " A=X,B=Y"), card("BN", " B"), card("ZZ")});
    ProgramRecords& r = deck.records();
    EXPECT_EQ(deck.pass(), 0);
    EXPECT_TRUE(r.cardsn.BASEEN && r.cardsn.SISEEN && r.cardsn.SCSEEN);
    EXPECT_TRUE(r.cardsn.HPSEEN && r.cardsn.ZWSEEN);
    // ZWTEXT takes the whole 80-column image and not separate fields, so the comma stays in the
    // text: 2 blanks for the code, 8 data characters and 70 blanks.
    EXPECT_EQ(r.dbfile.ZWTEXT, "   A=X,B=Y" + std::string(70, ' '));

    // BN clears BASEEN and SISEEN; a pass clears HPSEEN and ZWSEEN; nothing
    // here clears SCSEEN or the values the cards left.
    EXPECT_EQ(deck.pass(), 0);
    EXPECT_FALSE(r.cardsn.BASEEN || r.cardsn.SISEEN || r.cardsn.HPSEEN || r.cardsn.ZWSEEN);
    EXPECT_TRUE(r.cardsn.SCSEEN);
    // The area of basin A survives into basin B, which has no BA card. Only BASEEN tells whether
    // the value belongs to the current basin; a nonzero BAREA does not.
    EXPECT_EQ(r.basin.BAREA, 50.0f);
    EXPECT_EQ(r.basin.XSC, 3.0f);
    EXPECT_TRUE(deck.DECKND);
}

TEST(Rdbasn, BoundaryCountIsTheLargerListUpToItsLastNonZeroValue) {
    const std::vector<std::string> ten = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
    // Ten fields fill a card, so the second BX card of basin A continues at element 11 and brings
    // the x list to 12.
    CardPass deck({card("BN", " A"), fixCard("BX", ten), fixCard("BX", {"11", "12"}),
                   fixCard("BY", ten),  // 12 x and 10 y: 12 points
                   card("BN", " B"), fixCard("BX", {"4", "0", "6", "0"}),  // trailing 0 dropped
                   card("BN", " C"), fixCard("BY", {"0", "0"}), card("ZZ")});
    ProgramRecords& r = deck.records();
    deck.pass();
    EXPECT_EQ(r.basin.NBND, 12);
    EXPECT_EQ(r.basin.BX(12), 12.0f);
    EXPECT_EQ(r.basin.BY(10), 10.0f);
    deck.pass();
    // The fields read 4, 0, 6, 0 and then blanks, which count as zeros. The last nonzero value is
    // the third, so NBND is 3. By the same rule a closing point at 0, 0 is not counted.
    EXPECT_EQ(r.basin.NBND, 3);  // the 0 in the middle is a point
    EXPECT_EQ(r.basin.BX(2), 0.0f);
    EXPECT_EQ(r.basin.BX(3), 6.0f);
    // The single BX card of basin B overwrote elements 1 to 10 at most. Element 11 still comes
    // from basin A, so a reader of BX has to stop at NBND.
    EXPECT_EQ(r.basin.BX(11), 11.0f);  // beyond the group: left as it was
    deck.pass();
    // A BY card of zeros gives no points, and the 3 of basin B is not carried over: the count
    // starts afresh with a new basin.
    EXPECT_EQ(r.basin.NBND, 0);
    EXPECT_TRUE(deck.messages().empty());
}

// Cards of one code in a row form one group. The BY and HO cards interrupt the BX group, so the BX
// card at number 5 opens a second one, which is an error although its values are stored.
TEST(Rdbasn, ASecondGroupIsReportedAtItsFirstCardAndReplacesTheFirst) {
    const std::vector<std::string> ten = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
    CardPass deck({card("BN", " A"), fixCard("BX", ten), fixCard("BY", ten), fixCard("HO", {"1"}),
                   fixCard("BX", {"7", "8"}), fixCard("BY", {"5"}), card("ZZ")});
    ProgramRecords& r = deck.records();
    EXPECT_EQ(deck.pass(), 2);
    // Within a basin NBND can rise but does not fall: the second groups hold 2 and 1 values, and
    // the larger of 10, 2 and 1 is 10.
    EXPECT_EQ(r.basin.NBND, 10);  // the larger count stays
    EXPECT_EQ(r.basin.BX(1), 7.0f);
    // Blank fields of the replacing card are stored as zeros. Element 3 held 3 before and is now
    // 0, yet it still lies within the 10 counted points.
    EXPECT_EQ(r.basin.BX(3), 0.0f);
    EXPECT_EQ(r.basin.BY(1), 5.0f);
    EXPECT_EQ(deck.messages(),
              (Lines{"", " *** KAVRI ERROR 4 --- BX CARD NO.   5",
                     " BX CARDS HAVE ALREADY BEEN READ FOR THIS BASIN.",
                     " A BN CARD MAY BE MISSING, OR A CARD MAY BE OUT OF ORDER.", "",
                     " *** KAVRI ERROR 5 --- BY CARD NO.   6",
                     " BY CARDS HAVE ALREADY BEEN READ FOR THIS BASIN.",
                     " A BN CARD MAY BE MISSING, OR A CARD MAY BE OUT OF ORDER."}));
}

TEST(Rdbasn, AnEleventhCardOfTenValuesExceedsTheDimension) {
    std::vector<std::string> cards = {card("BN", " A")};
    for (int c = 0; c < 11; ++c) {
        std::vector<std::string> values;
        // Card c carries the values 10c + 1 to 10c + 10, so value and element number agree. The
        // tenth card ends at element 100; the eleventh, number 12 in the deck because of the BN
        // card, would begin at 101.
        for (int k = 1; k <= 10; ++k) values.push_back(std::to_string(c * 10 + k));
        cards.push_back(fixCard("BX", values));
    }
    cards.push_back(fixCard("BY", {"1", "2", "3"}));
    cards.push_back(card("ZZ"));
    CardPass deck(cards);
    ProgramRecords& r = deck.records();
    EXPECT_EQ(deck.pass(), 1);
    // The ten cards that fit are stored before the eleventh is found to be too many, so a rejected
    // group still changes the array.
    EXPECT_EQ(r.basin.BX(100), 100.0f);
    EXPECT_EQ(r.basin.NBND, 3);  // the BX group did not count
    EXPECT_EQ(
        deck.messages(),
        (Lines{"",
               " *** KAVRI ERROR 19 --- ARRAY ON CARD NO.   12 (BX) EXCEEDS DIMENSION OF  100"}));
}

TEST(Rdbasn, SimpleCardsSetTheirFields) {
    CardPass deck({card("BN", " A"), fixCard("BS", {"0"}), fixCard("SA", {"100", "225.5", "4"}),
                   fixCard("SA", {"200", "180"}), fixCard("PL", {"3.9", "0", "-2"}),
                   card("$$", " ANYTHING AT ALL"), card("ZZ")});
    ProgramRecords& r = deck.records();
    // Set after the deck is loaded and before the pass, so that the 1 expected below must come
    // from the BS card and not from a starting value.
    r.basin.SCALE = 7.0f;
    // The $$ card adds no error whatever its text, unlike a card with an unknown code.
    EXPECT_EQ(deck.pass(), 0);
    EXPECT_EQ(r.basin.SCALE, 1.0f);  // a scale not above 0 is 1
    EXPECT_EQ(r.isohyt.STMARE, 200.0f);
    EXPECT_EQ(r.stmpar.ORIENT, 180.0f);
    EXPECT_EQ(r.stmpar.NPEAK, 4);  // a blank field 3 keeps the earlier value
    // The fraction is cut off, not rounded: 3.9 gives 3.
    EXPECT_EQ(r.cardio.IPLOT, 3);
    // The second and third PL fields, 0 and -2, are not stored as they stand; the two plot values
    // end at 10 and 6.
    EXPECT_EQ(r.plot.PLTCPI, 10);
    EXPECT_EQ(r.plot.PLTLPI, 6);
}

TEST(Rdbasn, PeakPeriodsAreBoundedWholeNumbers) {
    struct Case {
        const char* field3;
        int16_t before;
        int16_t after;
    };
    // Blank and negative fields leave the earlier value alone. A field above zero is cut to a
    // whole number and held between 3 and 12: 0.5 becomes 3, 6.9 becomes 6 and 13 becomes 12. The
    // limit must apply before the value is narrowed to 16 bits, since 1E10 would not fit.
    const Case cases[] = {{"", 4, 4},    {"-2", 4, 4},    {"0.5", 4, 3},
                          {"13", 4, 12}, {"1E10", 4, 12}, {"6.9", 3, 6}};
    for (const Case& c : cases) {
        CardPass deck({fixCard("SA", {"100", "200", c.field3}), card("ZZ")});
        deck.records().stmpar.NPEAK = c.before;
        EXPECT_EQ(deck.pass(), 0);
        EXPECT_EQ(deck.records().stmpar.NPEAK, c.after) << c.field3;
    }
}

TEST(Rdbasn, BasinAreaNotAboveZeroIsError6AndStillCounts) {
    CardPass deck({card("BN", " A"), fixCard("BA", {"-5"}), fixCard("BA", {"12.5"}),
                   fixCard("BA", {""}), card("ZZ")});
    ProgramRecords& r = deck.records();
    EXPECT_EQ(deck.pass(), 2);
    EXPECT_TRUE(r.cardsn.BASEEN);
    // The last BA card wins even when it is in error: its blank field reads as 0 and replaces the
    // 12.5 of the card before. Repeating the BA card is not itself an error.
    EXPECT_EQ(r.basin.BAREA, 0.0f);
    EXPECT_EQ(deck.messages(),
              (Lines{"", " *** KAVRI ERROR 6 --- BA CARD NO.   2",
                     " BASIN AREA ON BA CARD IS NOT GREATER THAN ZERO.", " AREA =     -5.000", "",
                     " *** KAVRI ERROR 6 --- BA CARD NO.   4",
                     " BASIN AREA ON BA CARD IS NOT GREATER THAN ZERO.", " AREA =      0.000"}));
}

TEST(Rdbasn, TitlesGoToTheReportAndUnknownCodesAreReported) {
    CardPass deck({card("ID", " FIRST TITLE"), card("XY", " 1 2"), card("bn", " LOW"),
                   card("ID", ""), card("ZZ")});
    deck.ctx().cardio.LINES = 14;
    EXPECT_EQ(deck.pass(), 2);
    // Only the two title lines count, 14 + 2 = 16; the lines of the invalid code messages do not
    // advance LINES.
    EXPECT_EQ(deck.ctx().cardio.LINES, 16);
    const std::string blank80(80, ' ');
    // Codes are compared with their case, so "bn" is reported as unknown instead of starting a
    // basin. A blank title still prints a line of 25 + 80 blanks.
    EXPECT_EQ(deck.messages(),
              (Lines{std::string(25, ' ') + "   FIRST TITLE" + std::string(66, ' '), "",
                     " INVALID CARD CODE -- DATA IGNORED",
                     " CARD NO.   2 -- XY   1 2" + std::string(74, ' '), "",
                     " INVALID CARD CODE -- DATA IGNORED",
                     " CARD NO.   3 -- bn   LOW" + std::string(74, ' '),
                     std::string(25, ' ') + blank80}));
}

TEST(Rdbasn, FieldsThatAreNotNumbersAreReportedAndReadAsZero) {
    CardPass deck({card("BN", " A"), fixCard("SC", {"ABC", "7"}), fixCard("HO", {"1.2.3"}),
                   fixCard("SA", {"1E99", "90", "X"}), card("ZZ")});
    ProgramRecords& r = deck.records();
    r.basin.XSC = 9.0f;
    // Errors are counted by field, not by card: one on SC, one on HO and two on SA.
    EXPECT_EQ(deck.pass(), 4);
    EXPECT_EQ(r.basin.XSC, 0.0f);
    EXPECT_EQ(r.basin.YSC, 7.0f);  // the other fields are read
    // 1E99 is well formed but too large for a float, so it is treated like text that is not a
    // number and gives 0.
    EXPECT_EQ(r.isohyt.STMARE, 0.0f);
    EXPECT_EQ(r.stmpar.ORIENT, 90.0f);
    EXPECT_EQ(
        deck.messages(),
        (Lines{
            "", " *** KAVRI ERROR 20 --- SC CARD NO.   2", " FIELD  1 IS NOT A NUMBER --      ABC",
            "", " *** KAVRI ERROR 20 --- HO CARD NO.   3", " FIELD  1 IS NOT A NUMBER --    1.2.3",
            "", " *** KAVRI ERROR 20 --- SA CARD NO.   4", " FIELD  1 IS NOT A NUMBER --     1E99",
            "", " *** KAVRI ERROR 20 --- SA CARD NO.   4",
            " FIELD  3 IS NOT A NUMBER --        X"}));
}

TEST(Rdbasn, AScratchFileWithoutItsZzRecordEndsTheDeck) {
    test::RunFiles run;
    run.openDeckAndReport({});
    run.openScratch();
    ProgramContext& ctx = run.ctx();
    IoUnit& scratch = ctx.units.at(ctx.cardio.ISCR);
    // A line number beyond I5 was written as asterisks; the next code says
    // another BX record follows, but the file ends.
    scratch.writeRecord("*****BXBX       1       2");
    // Reading starts at the current position, so the unit must go back to the record just written.
    scratch.rewind();
    // The code of the first card is normally known from the step before; here it is set by hand so
    // that the pass begins with the BX record.
    ctx.cardio.NXTCOD = "BX";
    bool DECKND = false;
    int16_t NERR = 0;
    RDBASN(ctx, DECKND, NERR);
    EXPECT_TRUE(DECKND);
    EXPECT_EQ(NERR, 0);
    EXPECT_EQ(ctx.cardio.ICARD, 32767);
    // The group is still closed and counted when the file ends early: its two values give 2 points
    // and no error.
    EXPECT_EQ(ctx.basin.NBND, 2);
}

TEST(ReadCardRecord, LineNumbersOfTheHeadingAndTheListing) {
    // ICARD is 16 bits; the listing's own number is not.
    struct Case {
        const char* number;  // I5 of the scratch heading
        int16_t icard;
        int32_t listed;
    };
    const Case cases[] = {
        {"    7", 7, 7},         {"32767", 32767, 32767}, {"40000", 32767, 40000},
        {"99999", 32767, 99999}, {"*****", 32767, 32767},  // beyond I5
        {"   -3", -3, -3},
    };
    for (const Case& c : cases) {
        test::RunFiles run;
        run.openDeckAndReport({});
        run.openScratch();
        ProgramContext& ctx = run.ctx();
        IoUnit& scratch = ctx.units.at(ctx.cardio.ISCR);
        // A scratch record is the line number in five positions, the code of the next card, the
        // code of this card and then the data. The next code comes first, so SA goes to NXTCOD and
        // BX to CURCOD.
        scratch.writeRecord(std::string(c.number) + "SABX" + std::string(6, ' ') + "12.5");
        scratch.rewind();
        const std::string& positions = readCardRecord(ctx);
        // Numbers above 32767 are held at that limit in ICARD, while the listing keeps 40000 as it
        // is. Asterisks carry no number, so both get 32767.
        EXPECT_EQ(ctx.cardio.ICARD, c.icard) << c.number;
        EXPECT_EQ(ctx.inputLog.card.line, c.listed) << c.number;
        EXPECT_EQ(ctx.cardio.NXTCOD, "SA");
        EXPECT_EQ(ctx.cardio.CURCOD, "BX");
        EXPECT_EQ(positions, std::string(6, ' ') + "12.5" + std::string(70, ' '));  // padded
    }
}

}  // namespace
}  // namespace kavri
