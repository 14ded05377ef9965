// The subbasin cards: SB names a subbasin of the basin, SX and SY give its
// outline as BX and BY give the boundary; their numbered errors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "card_pass.h"

namespace kavri {
namespace {

using test::card;
using test::CardPass;
using test::fixCard;

// Message lines that hold text, in order.
std::vector<std::string> textLines(CardPass& p) {
    std::vector<std::string> out;
    // messages() closes the report unit, so call this only after the last pass.
    for (const std::string& line : p.messages()) {
        // The empty line written ahead of an error is dropped here, which lets the expected lists
        // hold text alone.
        if (line.find_first_not_of(' ') != std::string::npos) out.push_back(line);
    }
    return out;
}

TEST(SubbasinCards, FreeAndFixCardsGiveNamesAndOutlines) {
    struct Case {
        const char* mode;
        std::vector<std::string> cards;
        const char* name;
    };
    // The two modes place the name differently. A free field is right-justified in eight columns,
    // giving "   UPPER"; a fixed field keeps its columns, so UPPER typed from column 3 gives "
    // UPPER ".
    const std::vector<Case> cases = {
        {"*FREE",
         {"BN CREEK", "SB UPPER  1 2 3", "SX 0 10 10", "SY 0,0 5", "SB LOWER", "SX 1 2 3 4 5 6",
          "SX 7 8 9 10 11 12", "SY 1 1 1 1 1 1 1 1 1 1 1 1", "ZZ"},
         "   UPPER"},
        {"*FIX",
         {"BN CREEK", "SBUPPER", fixCard("SX", {"0.", "10.", "10."}),
          fixCard("SY", {"0.", "0.", "5."}), "SB LOWER",
          fixCard("SX", {"1.", "2.", "3.", "4.", "5.", "6.", "7.", "8.", "9.", "10."}),
          fixCard("SX", {"11.", "12."}),
          fixCard("SY", {"1.", "1.", "1.", "1.", "1.", "1.", "1.", "1.", "1.", "1."}),
          fixCard("SY", {"1.", "1."}), "ZZ"},
         "  UPPER "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // The mode card has to come first because a deck is read in FIX mode until a card says
        // otherwise.
        std::vector<std::string> deck{c.mode};
        deck.insert(deck.end(), c.cards.begin(), c.cards.end());
        CardPass p(deck);
        EXPECT_EQ(p.passes(), 0);
        const std::vector<Subbasin>& list = p.ctx().subbas.list;
        ASSERT_EQ(list.size(), 2u);
        EXPECT_EQ(list[0].SNAME, c.name);
        // In FIX mode the blank fields after the third value do not count as points.
        EXPECT_EQ(list[0].points(), 3);
        EXPECT_EQ(list[0].SX(2), 10.0f);
        EXPECT_EQ(list[0].SY(3), 5.0f);
        // The values run on from one card to the next, split 6 + 6 in the free deck and 10 + 2 in
        // the fixed one.
        EXPECT_EQ(list[1].NSX, 12);
        EXPECT_EQ(list[1].NSY, 12);
        EXPECT_EQ(list[1].SX(12), 12.0f);
        // The number of the SB card is kept with the subbasin. The mode card is not numbered, so
        // BN is card 1 and SB UPPER card 2.
        EXPECT_EQ(list[0].card, 2);
    }
}

TEST(SubbasinCards, ABasinTakesFiftySubbasinsOfAHundredPoints) {
    std::vector<std::string> deck{"*FREE", "BN CREEK"};
    // Fifteen values a card, the cards of one code joined.
    const auto outline = [&](const std::string& code, int (*value)(int)) {
        std::string image;
        for (int i = 1; i <= 100; ++i) {
            if (image.empty()) image = code;
            image += " " + std::to_string(value(i));
            // A card is closed after fifteen values, and the last one after value 100: six cards
            // of 15 and one of 10.
            if (i % 15 == 0 || i == 100) {
                deck.push_back(image);
                image.clear();
            }
        }
    };
    // One subbasin more than the limit of 50, so that the last is refused.
    for (int s = 1; s <= 51; ++s) {
        deck.push_back("SB S" + std::to_string(s));
        outline("SX", [](int i) { return i; });
        // These values run from 1 to 7 and are never 0, so the last y, 100 % 7 + 1 = 3, cannot be
        // dropped as a trailing zero.
        outline("SY", [](int i) { return i % 7 + 1; });
    }
    deck.push_back("ZZ");
    CardPass p(deck);
    // Only the SB card is an error. The SX and SY cards behind a refused subbasin are skipped
    // without errors of their own.
    EXPECT_EQ(p.passes(), 1);  // the 51st
    const std::vector<Subbasin>& list = p.ctx().subbas.list;
    ASSERT_EQ(list.size(), 50u);
    EXPECT_EQ(list[49].SNAME, "     S50");
    // A full outline of exactly 100 points is accepted; the dimension error starts with the 101st
    // value.
    EXPECT_EQ(list[49].points(), 100);
    EXPECT_EQ(list[49].SX(100), 100.0f);
    const std::vector<std::string> lines = textLines(p);
    ASSERT_EQ(lines.size(), 2u);
    // Only the text before the card number is compared, as the number depends on how the joined
    // free values are packed into records.
    EXPECT_NE(lines[0].find(" *** KAVRI ERROR 27 --- SB CARD NO."), std::string::npos);
    EXPECT_EQ(lines[1], " MORE THAN 50 SUBBASINS FOR THIS BASIN; THIS ONE IS IGNORED.");
}

TEST(SubbasinCards, MisplacedAndBadOutlinesAreNumberedErrors) {
    struct Case {
        const char* what;
        std::vector<std::string> cards;
        int errors;
        std::vector<std::string> lines;
    };
    // A refused SB card silences its outline cards, so the first case has one error, while an
    // outline with no SB card at all is error 28. A short outline is reported under the number of
    // its SB card, not of the card where it is noticed. Joined free values are packed ten to a
    // record, so with SX starting at number 3 the eleventh record, the one beyond 100 values, is
    // number 13.
    const std::vector<Case> cases = {
        {"subbasin before any BN",
         {"SB UPPER", "SX 0 1 1", "SY 0 0 1", "BN CREEK", "ZZ"},
         1,
         {" *** KAVRI ERROR 26 --- SB CARD NO.   1",
          " A SUBBASIN MUST FOLLOW THE BN CARD OF ITS BASIN."}},
        {"outline without SB",
         {"BN CREEK", "SY 0 0 1", "ZZ"},
         1,
         {" *** KAVRI ERROR 28 --- SY CARD NO.   2",
          " SY CARDS MUST FOLLOW THE SB CARD OF A SUBBASIN."}},
        {"second SX group",
         {"BN CREEK", "SB UPPER", "SX 0 1 1", "SY 0 0 1", "SX 0 2 2", "ZZ"},
         1,
         {" *** KAVRI ERROR 29 --- SX CARD NO.   5",
          " SX CARDS HAVE ALREADY BEEN READ FOR THIS SUBBASIN.",
          " AN SB CARD MAY BE MISSING, OR A CARD MAY BE OUT OF ORDER."}},
        {"no outline",
         {"BN CREEK", "SB UPPER", "SB LOWER", "SX 0 1 1", "SY 0 0 1", "ZZ"},
         1,
         {" *** KAVRI ERROR 30 --- SB CARD NO.   2",
          " OUTLINE OF SUBBASIN    UPPER HAS   0 POINTS; IT NEEDS AT LEAST 3."}},
        {"two points",
         {"BN CREEK", "SB UPPER", "SX 0 1", "SY 0 0 0", "ZZ"},
         1,
         {" *** KAVRI ERROR 30 --- SB CARD NO.   2",
          " OUTLINE OF SUBBASIN    UPPER HAS   2 POINTS; IT NEEDS AT LEAST 3."}},
        {"too many points",
         {"BN CREEK", "SB UPPER", "SX 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1",
          "SX 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1",
          "SX 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1",
          "SX 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1", "SY 0 0 1", "ZZ"},
         1,
         {" *** KAVRI ERROR 19 --- ARRAY ON CARD NO.   13 (SX) EXCEEDS DIMENSION OF  100"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> deck{"*FREE"};
        deck.insert(deck.end(), c.cards.begin(), c.cards.end());
        CardPass p(deck);
        // The first deck has its BN card after other cards, and errors are summed over as many
        // passes as the deck takes.
        EXPECT_EQ(p.passes(), c.errors);
        EXPECT_EQ(textLines(p), c.lines);
    }
}

TEST(SubbasinCards, ABasinNameClearsTheListAndAPassAfterGoMayReplaceIt) {
    CardPass p({"*FREE", "BN CREEK", "SB UPPER", "SX 0 1 1", "SY 0 0 1", "GO", "SA 100 200", "GO",
                "SB LOWER", "SX 0 2 2", "SY 0 0 2", "GO", "BN OTHER", "ZZ"});
    EXPECT_EQ(p.pass(), 0);
    ASSERT_EQ(p.ctx().subbas.list.size(), 1u);
    // This pass has only an SA card and no BN or SB card, so the list of the basin stays in use.
    EXPECT_EQ(p.pass(), 0);  // keeps them
    ASSERT_EQ(p.ctx().subbas.list.size(), 1u);
    // No BN card is needed in the same pass, since the basin read before GO still stands. The
    // first SB card of the pass empties the list before adding, so the size is 1 and not 2.
    EXPECT_EQ(p.pass(), 0);  // its own SB card replaces them
    ASSERT_EQ(p.ctx().subbas.list.size(), 1u);
    EXPECT_EQ(p.ctx().subbas.list[0].SNAME, "   LOWER");
    EXPECT_EQ(p.pass(), 0);
    // BN OTHER brings no subbasins of its own, and those of the earlier basin must not pass to it.
    EXPECT_TRUE(p.ctx().subbas.list.empty());
}

}  // namespace
}  // namespace kavri
