// RDHP, RDSD, RDSI, RDST and RDPU on decks read by RDDECK: what each card
// leaves in the records and the numbered messages it writes.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "cards/card_pass.h"
#include "cards/peak_sequence.h"
#include "records/fixed_array.h"

namespace kavri {
namespace {

using Lines = std::vector<std::string>;
using Sequence = std::vector<int16_t>;
using test::card;
using test::CardPass;
using test::fixCard;

// Copies the record's twelve entries into a vector, so that one comparison covers the whole
// sequence and a failure prints both orders.
Sequence sequenceOf(const Array1<int16_t, 12>& SEQ) {
    return Sequence(SEQ.values().begin(), SEQ.values().end());
}

// SEQ is numbered from 1 and the vector from 0, hence the k - 1. The index is not checked, so s
// must hold at least twelve values.
void setSequence(ProgramRecords& r, const Sequence& s) {
    for (int k = 1; k <= 12; ++k) r.timdst.SEQ(k) = s[static_cast<std::size_t>(k - 1)];
}

// The order for a peak at position 7, as the PeakSequence test below lists it. Tests store it
// before a pass so that an entry the cards leave alone shows its old value: SEQ(4) stays 5,
// SEQ(12) stays 1.
const Sequence kDeckDefault = {7, 6, 8, 5, 9, 4, 10, 3, 11, 2, 12, 1};

TEST(Rdhp, DepthsAreStoredUpToTheFirstThatDoesNotIncrease) {
    // When column is not 0, stored needs five values, because the loop below indexes it for k = 1
    // to 5. With column 0 it is not touched and may be empty.
    struct Case {
        std::vector<std::string> fields;
        int column;                 // 0: no standard area
        std::vector<float> stored;  // PMPDEP(1.., column) afterwards
        Lines messages;
    };
    // For 200 the third depth equals the second, so 10 and 12 are stored and the rest of the
    // column keeps its -1. A first depth of 0 already fails, so nothing is stored for 20000. An
    // area need not be exact: 9.95 goes to column 1, while 10.1 is refused. The message rounds the
    // area, which is why 10.1 is printed as 10. and 44.72 as 45.
    const Case cases[] = {
        {{"200", "10", "12", "12", "14", "16"},
         3,
         {10, 12, -1, -1, -1},
         {"", " *** KAVRI ERROR 7 --- HP CARD NO.   1",
          " DEPTH DOES NOT INCREASE WITH DURATION FOR AREA =    200."}},
        {{"20000", "0", "1", "2", "3", "4"},
         7,
         {-1, -1, -1, -1, -1},
         {"", " *** KAVRI ERROR 7 --- HP CARD NO.   1",
          " DEPTH DOES NOT INCREASE WITH DURATION FOR AREA =  20000."}},
        {{"9.95", "1", "2", "3", "4", "5"}, 1, {1, 2, 3, 4, 5}, {}},
        {{"5000", "1.5", "2", "3", "4", "4.5"}, 5, {1.5f, 2, 3, 4, 4.5f}, {}},
        {{"44.72", "1", "2", "3", "4", "5"},
         0,
         {},
         {" *** KAVRI ERROR 8 --- INVALID AREA ON HP CARD NO.    1",
          "               PMP AREA =     45."}},
        {{"10.1", "1", "2", "3", "4", "5"},
         0,
         {},
         {" *** KAVRI ERROR 8 --- INVALID AREA ON HP CARD NO.    1",
          "               PMP AREA =     10."}},
    };
    for (const Case& c : cases) {
        CardPass deck({fixCard("HP", c.fields), card("ZZ")});
        ProgramRecords& r = deck.records();
        // -1 marks entries that were not written. With zeros here, a wrongly stored depth of 0
        // from the 20000 card would go unnoticed.
        r.pmpcom.PMPDEP.fill(-1.0f);
        EXPECT_EQ(deck.pass(), c.messages.empty() ? 0 : 1) << c.fields[0];
        // The flag records that an HP card was met, not that its values were accepted: it is also
        // set for the cases that end in an error.
        EXPECT_TRUE(r.cardsn.HPSEEN);
        for (int j = 1; j <= 7; ++j) {
            for (int k = 1; k <= 5; ++k) {
                // The other columns must still hold -1, so a depth stored under the wrong area
                // fails too. The test on j comes first and keeps stored from being indexed for
                // other columns.
                const float expected =
                    j == c.column ? c.stored[static_cast<std::size_t>(k - 1)] : -1.0f;
                EXPECT_EQ(r.pmpcom.PMPDEP(k, j), expected) << c.fields[0] << " " << k << "," << j;
            }
        }
        EXPECT_EQ(deck.messages(), c.messages) << c.fields[0];
    }
}

TEST(Rdsd, ThePairGivesTheInverseOrderAndReportsBadMagnitudes) {
    // The fields give a magnitude for each position, and SEQ is the inverse: SEQ(magnitude) =
    // position. In the first case the fields start 3, 1, 2, so SEQ(3) = 1, SEQ(1) = 2 and SEQ(2) =
    // 3, and SEQ starts 2, 3, 1. The second card goes on with positions 11 and 12.
    struct Case {
        const char* name;
        std::vector<std::string> first, second;
        Sequence after;  // from a SEQ of the deck default
        Lines messages;
    };
    const std::vector<std::string> firstTen = {"3", "1", "2", "4", "5", "6", "7", "8", "9", "10"};
    // A magnitude outside 1 to 12 stores nothing: with 0 at position 4 no field names magnitude 4,
    // so SEQ(4) keeps the default's 5. Fractions are cut, so -1.5 is reported as -1. With a repeat
    // the later position wins: 1, 1 leaves SEQ(1) = 2, and SEQ(2) keeps 6. Bad magnitudes suppress
    // the repeat message, although magnitudes are then missing.
    const Case cases[] = {
        {"a permutation", firstTen, {"12", "11"}, {2, 3, 1, 4, 5, 6, 7, 8, 9, 10, 12, 11}, {}},
        {"a zero: only ERROR 9",
         {"3", "1", "2", "0", "5", "6", "7", "8", "9", "10"},
         {"12", "11"},
         {2, 3, 1, 5, 5, 6, 7, 8, 9, 10, 12, 11},
         {"", " *** KAVRI ERROR  9 --- SD CARD NO.   2",
          " MAGNITUDE ( 0) IS NOT IN RANGE 1 TO 12."}},
        {"two out of range",
         firstTen,
         {"13", "-1.5"},
         {2, 3, 1, 4, 5, 6, 7, 8, 9, 10, 12, 1},
         {"", " *** KAVRI ERROR  9 --- SD CARD NO.   2", " MAGNITUDE (13) IS NOT IN RANGE 1 TO 12.",
          "", " *** KAVRI ERROR  9 --- SD CARD NO.   2",
          " MAGNITUDE (-1) IS NOT IN RANGE 1 TO 12."}},
        {"a repeat",
         {"1", "1", "3", "4", "5", "6", "7", "8", "9", "10"},
         {"11", "12"},
         {2, 6, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
         {"", " *** KAVRI ERROR 10 --- SD CARD NO.   2", " A RELATIVE MAGNITUDE WAS REPEATED"}},
        {"a repeat that keeps the sum 78",
         {"2", "2", "4", "5", "6", "7", "8", "9", "10", "11"},
         {"12", "1"},
         {12, 2, 8, 3, 4, 5, 6, 7, 8, 9, 10, 11},
         {"", " *** KAVRI ERROR 10 --- SD CARD NO.   2", " A RELATIVE MAGNITUDE WAS REPEATED"}},
    };
    for (const Case& c : cases) {
        CardPass deck({fixCard("SD", c.first), fixCard("SD", c.second), card("ZZ")});
        setSequence(deck.records(), kDeckDefault);
        // An SD error takes three lines, a blank one, the heading and the text, so a third of the
        // line count is the number of errors the pass must return.
        EXPECT_EQ(deck.pass(), static_cast<int>(c.messages.size() / 3)) << c.name;
        EXPECT_EQ(sequenceOf(deck.records().timdst.SEQ), c.after) << c.name;
        EXPECT_EQ(deck.messages(), c.messages) << c.name;
    }
}

// Looking for the second SD card must not use up the card found instead: the SA card still sets
// STMARE. The lone card stores nothing, although its 1 and 2 are valid magnitudes, so SEQ(1) stays
// 7.
TEST(Rdsd, OneSdCardIsError11AndTheNextCardIsReadNormally) {
    CardPass deck({fixCard("SD", {"1", "2"}), fixCard("SA", {"100", "200"}), card("ZZ")});
    setSequence(deck.records(), kDeckDefault);
    EXPECT_EQ(deck.pass(), 1);
    EXPECT_EQ(sequenceOf(deck.records().timdst.SEQ), kDeckDefault);
    EXPECT_EQ(deck.records().isohyt.STMARE, 100.0f);
    EXPECT_EQ(deck.messages(), (Lines{"", " *** KAVRI ERROR 11 --- SD CARD NO.   1",
                                      " TWO SD CARDS ARE REQUIRED."}));
}

// Neighbouring areas are compared once both cards are in, so both errors name card 3, although D
// (25 after 30) stands on card 2. The fourth and fifth fields of the second card are entries 14
// and 15, where 400 follows 500 and gives the message for O. The areas are stored and SISEEN is
// set in spite of the errors.
TEST(Rdsi, AreasThatDecreaseAreReportedOncePerPair) {
    CardPass deck(
        {card("BN", " A"),
         fixCard("SI", {"10", "20", "30", "25", "40", "50", "60", "70", "80", "90"}),
         fixCard("SI", {"100", "200", "300", "500", "400", "600", "700", "800", "900", "5"}),
         card("ZZ")});
    ProgramRecords& r = deck.records();
    EXPECT_EQ(deck.pass(), 2);  // the storm-area entry 20 is not compared
    EXPECT_TRUE(r.cardsn.SISEEN);
    EXPECT_EQ(r.isohyt.AREAIN(4), 25.0f);
    EXPECT_EQ(r.isohyt.AREAIN(20), 5.0f);
    EXPECT_EQ(deck.messages(), (Lines{"", " *** KAVRI ERROR 12 --- SI CARD NO.    3",
                                      " AREA FOR ISOHYET D ( 4) IS LESS THAN AREA FOR ISOHYET C",
                                      "", " *** KAVRI ERROR 12 --- SI CARD NO.    3",
                                      " AREA FOR ISOHYET O (15) IS LESS THAN AREA FOR ISOHYET N"}));
}

// Unlike a lone SD card, a lone SI card is no error in itself: entries 2 to 20 become 0. The
// messages come from the comparison, as B = 0 is less than A = 1. C = 0 equals B and passes, so
// there is one message per lone card. Cards 3 and 4 make a pair of zeros without an error.
TEST(Rdsi, AMissingSecondCardLeavesZerosAndAThirdCardStartsAgain) {
    CardPass deck({fixCard("SI", {"1"}), fixCard("HO", {"1"}), fixCard("SI", {"0"}),
                   fixCard("SI", {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}),
                   fixCard("SI", {"7"}), card("ZZ")});
    ProgramRecords& r = deck.records();
    // Starting from -1 shows that the zeros expected below were written by the pass and were not
    // there before.
    r.isohyt.AREAIN.fill(-1.0f);
    EXPECT_EQ(deck.pass(), 2);
    EXPECT_EQ(r.isohyt.AREAIN(1), 7.0f);  // the fifth card began a new pair
    for (int i = 2; i <= 20; ++i) EXPECT_EQ(r.isohyt.AREAIN(i), 0.0f) << i;
    EXPECT_EQ(deck.messages(), (Lines{"", " *** KAVRI ERROR 12 --- SI CARD NO.    1",
                                      " AREA FOR ISOHYET B ( 2) IS LESS THAN AREA FOR ISOHYET A",
                                      "", " *** KAVRI ERROR 12 --- SI CARD NO.    5",
                                      " AREA FOR ISOHYET B ( 2) IS LESS THAN AREA FOR ISOHYET A"}));
}

// The text of an ST card's error after its heading.
const std::map<int, std::string> kStText = {
    {13, " TIME INTERVAL CANNOT BE LESS THAN 5 MINUTES"},
    {14, " TIME INTERVAL MUST DIVIDE 60 MINUTES INTO EQUAL PARTS WITH NO REMAINDER"},
    {15, " TIME INTERVAL MAY NOT BE GREATER THAN 6 HOURS (360 MINUTES)"},
    {16, " TIME INTERVAL MUST DIVIDE 6 HOURS INTO EQUAL PARTS WITH NO REMAINDER"},
    {17,
     " 1-HR TO 6-HR RATIO FOR ISOHYET A OF 20000 SQ. MI. STORM MUST BE IN THE RANGE 0.27 TO "
     "0.35"},
    {18, " POSITION OF MAXIMUM 6-HR INCREMENT MUST BE IN RANGE 5 TO 12"},
};

// Up to 60 minutes the interval must divide 60, above that it must divide 360: 45 gives error 14,
// 75 gives 16 (360 / 75 = 4.8), and 72 passes (360 / 72 = 5). The limits 5 and 360 are themselves
// allowed. 7.5 is refused although 60 / 7.5 is 8, so an exact quotient is not enough for an
// interval with a fraction.
TEST(Rdst, IntervalRatioAndPositionTests) {
    struct Case {
        std::vector<std::string> fields;
        std::vector<int> errors;
    };
    // Values of 1E10 and -1E10 do not fit a 32-bit integer and must still end as too large and too
    // small. The ratio limits are half a hundredth wider than the message says: 0.265 and 0.355
    // pass, 0.26 and 0.356 do not. A blank ratio is an error, a blank position is not. The last
    // case shows that the three tests are independent and report in a fixed order.
    const Case cases[] = {
        {{"7.5", "0.3"}, {14}},
        {{"45", "0.3"}, {14}},
        {{"50", "0.3"}, {14}},
        {{"75", "0.3"}, {16}},
        {{"90", "0.3"}, {}},
        {{"120", "0.3"}, {}},
        {{"72", "0.3"}, {}},
        {{"5", "0.3"}, {}},
        {{"360", "0.3"}, {}},
        {{"400", "0.3"}, {15}},
        {{"4", "0.3"}, {13}},
        {{"1E10", "0.3"}, {15}},
        {{"-1E10", "0.3"}, {13}},
        {{"60", "0.26"}, {17}},
        {{"60", "0.355"}, {}},
        {{"60", "0.265"}, {}},
        {{"60", "0.356"}, {17}},
        {{"60", ""}, {17}},
        {{"60", "0.3", "4"}, {18}},
        {{"60", "0.3", "13"}, {18}},
        {{"4", "0.26", "13"}, {13, 17, 18}},
    };
    for (const Case& c : cases) {
        CardPass deck({fixCard("ST", c.fields), card("ZZ")});
        setSequence(deck.records(), kDeckDefault);
        EXPECT_EQ(deck.pass(), static_cast<int>(c.errors.size())) << c.fields[0];
        Lines expected;
        for (const int e : c.errors) {
            expected.insert(expected.end(),
                            {"", " *** KAVRI ERROR " + std::to_string(e) + " --- ST CARD NO.   1",
                             kStText.at(e)});
        }
        EXPECT_EQ(deck.messages(), expected) << c.fields[0] << " " << c.fields[1];
        // Rejected values stay in the records; a rejected position leaves SEQ.
        const TIMDST& t = deck.records().timdst;
        EXPECT_EQ(t.TINT, std::stof(c.fields[0])) << c.fields[0];
        EXPECT_EQ(sequenceOf(t.SEQ), kDeckDefault) << c.fields[0];
    }
}

// The second card's blank position keeps the order built for 5, while its 0 does not keep the
// earlier multiplier 1.5 but sets it to 1. Both records start with other values, so the results
// must come from the cards.
TEST(Rdst, PositionRebuildsTheSequenceAndTheMultiplierDefaultsToOne) {
    CardPass deck({fixCard("ST", {"60", "0.3", "5", "1.5"}), fixCard("ST", {"60", "0.3", "", "0"}),
                   card("ZZ")});
    ProgramRecords& r = deck.records();
    setSequence(r, kDeckDefault);
    deck.records().timdst.DEPMUL = 7.0f;
    ASSERT_EQ(deck.pass(), 0);
    EXPECT_EQ(sequenceOf(r.timdst.SEQ), (Sequence{5, 6, 7, 8, 4, 9, 3, 10, 2, 11, 1, 12}));
    EXPECT_EQ(r.timdst.DEPMUL, 1.0f);  // the second card's 0
    EXPECT_EQ(r.timdst.RATIO1, 0.3f);
}

// From the peak P the order takes P - 1, P + 1, P - 2 and so on, and when one side runs out it
// follows the other: 8 ends with 12, 3, 2, 1. For peaks 5 and 6 the first four must stay within 5
// to 8. Plain alternation from 6 would give 6, 5, 7, 4; here 8 comes fourth and 4 follows it.
TEST(PeakSequence, AlternatesAroundThePeakKeepingTheFourLargestFromPositionFive) {
    const std::map<int16_t, Sequence> cases = {
        {5, {5, 6, 7, 8, 4, 9, 3, 10, 2, 11, 1, 12}},  {6, {6, 5, 7, 8, 4, 9, 3, 10, 2, 11, 1, 12}},
        {7, {7, 6, 8, 5, 9, 4, 10, 3, 11, 2, 12, 1}},  {8, {8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 2, 1}},
        {12, {12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
    };
    for (const auto& [P, expected] : cases) {
        EXPECT_EQ(sequenceOf(peakSequence(P)), expected) << P;
    }
}

TEST(Rdpu, SwitchAndFormat) {
    struct Case {
        std::string columns7to80;
        bool on;
        std::string format;  // PUNFMT afterwards, trailing blanks removed
        bool error;
    };
    // The format a rejected or absent one must leave in place. It differs from the formats in the
    // cases, so a wrong replacement shows.
    const std::string before = "('PI',F6.3,9F8.3)";
    // Switch and format are judged separately: a rejected format still turns punching on, and
    // blanks or a lower-case on turn it off while the format is taken. ON alone keeps the format
    // without an error. Refused are an unclosed parenthesis, a format with only a literal, I, A or
    // L fields, an inner group and text that is no format.
    const Case cases[] = {
        {"ON", true, before, false},
        {"ON(F8.2)", true, "(F8.2)", false},
        {"  (1X,E12.4,D12.4)", false, "(1X,E12.4,D12.4)", false},
        {"ON('PI',10F8.3,/)", true, "('PI',10F8.3,/)", false},
        {"on(F8.2)", false, "(F8.2)", false},
        {"ON(F8.2", true, before, true},
        {"ON('PI')", true, before, true},
        {"ON(I5)", true, before, true},
        {"ON(10A8)", true, before, true},
        {"ON(F8.2,L2)", true, before, true},
        {"ON(F8.2,(1X))", true, before, true},
        {"ONGARBAGE", true, before, true},
    };
    for (const Case& c : cases) {
        // The code and four blanks fill columns 1 to 6, so the case text starts in column 7 and a
        // format after ON in column 9.
        CardPass deck({"PU    " + c.columns7to80, card("ZZ")});
        ProgramRecords& r = deck.records();
        r.punopt.PUNFMT = before + std::string(72 - before.size(), ' ');
        // The switch starts opposite to the expected result, so the card must set it in both
        // directions, off as well as on.
        r.punopt.PUNON = !c.on;
        EXPECT_EQ(deck.pass(), c.error ? 1 : 0) << c.columns7to80;
        EXPECT_EQ(r.punopt.PUNON, c.on) << c.columns7to80;
        EXPECT_EQ(r.punopt.PUNFMT, c.format + std::string(72 - c.format.size(), ' '))
            << c.columns7to80;
        const Lines expected = c.error ? Lines{"", " *** KAVRI ERROR 21 --- PU CARD NO.   1",
                                               " INVALID PUNCH FORMAT - FORMAT NOT CHANGED"}
                                       : Lines{};
        EXPECT_EQ(deck.messages(), expected) << c.columns7to80;
    }
}

// The commas inside the parentheses must not split the format into free-mode fields. It has 17
// characters, and 55 blanks fill PUNFMT to its 72.
TEST(Rdpu, FreeModeTakesTheRestOfTheCardAsTheFormat) {
    CardPass deck({"*FREE", "PU ON ('PI',F6.3,9F8.3)", card("ZZ")});
    ProgramRecords& r = deck.records();
    EXPECT_EQ(deck.pass(), 0);
    EXPECT_TRUE(r.punopt.PUNON);
    EXPECT_EQ(r.punopt.PUNFMT, "('PI',F6.3,9F8.3)" + std::string(55, ' '));
}

}  // namespace
}  // namespace kavri
