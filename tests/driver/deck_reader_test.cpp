#include "driver/deck_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kavri {
namespace {

// Cards from text lines: columns 1-2 the code, 3-80 the data.
class LineCards : public CardSource {
  public:
    explicit LineCards(std::vector<std::string> lines) : lines_(std::move(lines)) {}
    bool next(Card& card) override {
        if (pos_ >= lines_.size()) return false;
        std::string line = lines_[pos_++];
        line.resize(80, ' ');
        card.code = line.substr(0, 2);
        card.data = line.substr(2);
        return true;
    }

  private:
    std::vector<std::string> lines_;
    std::size_t pos_ = 0;
};

// Records what the reader produces, listing and storage in one sequence.
class Recorder : public DeckSink {
  public:
    void pageHeader(int page) override { events.push_back("PAGE " + std::to_string(page)); }
    void modeLine(std::string_view text) override { events.push_back(std::string(text)); }
    void commentLine(std::string_view code, std::string_view data) override {
        events.push_back("COMMENT " + std::string(code) + std::string(data));
    }
    void emptyLine() override { events.push_back("EMPTY"); }
    void cardLine(int32_t line, std::string_view code, std::string_view positions) override {
        events.push_back("LIST " + std::to_string(line) + " " + std::string(code));
        listed.push_back(std::string(positions));
    }
    void warning(std::string_view text) override { events.push_back(std::string(text)); }
    void store(const ScratchRecord& r) override {
        events.push_back("STORE " + std::to_string(r.line) + " " + r.next + "<" + r.code);
        stored.push_back(r);
    }
    std::vector<std::string> events;
    std::vector<std::string> listed;
    std::vector<ScratchRecord> stored;
};

// Eight-column field k (1-based) of a record, blanks trimmed.
std::string field(const std::string& positions, int k) {
    std::string f = positions.substr(static_cast<std::size_t>(k - 1) * 8, 8);
    const auto first = f.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return f.substr(first, f.find_last_not_of(' ') - first + 1);
}

// A card in FIX layout: each value right-justified in its 8-column field,
// field 1 being columns 3-8.
std::string fixCard(const std::string& code, const std::vector<std::string>& values) {
    std::string card = code;
    for (const auto& v : values) {
        const std::size_t width = card.size() == 2 ? 6 : 8;
        card += std::string(width - v.size(), ' ') + v;
    }
    return card;
}

struct DeckRun {
    Recorder out;
    bool eof = false;
    std::string first;
};

DeckRun readOne(LineCards& cards, CardReaderState& state) {
    DeckRun run;
    run.eof = readDeck(cards, run.out, state, run.first);
    return run;
}

DeckRun readOne(std::vector<std::string> lines, bool fix = false) {
    LineCards cards(std::move(lines));
    CardReaderState state{fix};
    return readOne(cards, state);
}

TEST(DeckReader, LookAheadCodesAndTheClosingZzRecord) {
    const DeckRun run = readOne({"BN  ONE", "BA 100", "ZZ ignored text"});
    EXPECT_FALSE(run.eof);
    EXPECT_EQ(run.first, "BN");
    // A record is stored once the next card has been read; the ZZ card is
    // listed and stored as an empty record naming "H " as its next code.
    EXPECT_EQ(run.out.events, (std::vector<std::string>{
                                  "PAGE 1", "EMPTY", "LIST 1 BN", "STORE 1 BA<BN", "LIST 2 BA",
                                  "STORE 2 ZZ<BA", "LIST 3 ZZ", "STORE 3 H <ZZ"}));
    EXPECT_EQ(run.out.stored[2].positions, std::string(80, ' '));
}

TEST(DeckReader, FreeContinuationAndFixedCards) {
    const std::vector<std::string> deck = {"BX 1 2 3 4 5 6", "BX 7 8 9 10 11 12", "SA 5", "ZZ"};
    const DeckRun freeRun = readOne(deck);
    ASSERT_EQ(freeRun.out.stored.size(), 4u);
    EXPECT_EQ(freeRun.out.stored[0].next, "BX");
    EXPECT_EQ(freeRun.out.stored[0].line, 1);
    for (int k = 1; k <= 10; ++k)
        EXPECT_EQ(field(freeRun.out.stored[0].positions, k), std::to_string(k));
    EXPECT_EQ(freeRun.out.stored[1].next, "SA");
    EXPECT_EQ(freeRun.out.stored[1].line, 2);
    EXPECT_EQ(field(freeRun.out.stored[1].positions, 1), "11");
    EXPECT_EQ(field(freeRun.out.stored[1].positions, 2), "12");
    EXPECT_EQ(field(freeRun.out.stored[1].positions, 3), "");

    const std::vector<std::string> fixedDeck = {
        fixCard("BX", {"1.", "2.", "3.", "4.", "5.", "6."}),
        fixCard("BX", {"7.", "8.", "9.", "10.", "11.", "12."}), "ZZ"};
    const DeckRun fix = readOne(fixedDeck, true);
    ASSERT_EQ(fix.out.stored.size(), 3u);
    EXPECT_EQ(fix.out.stored[0].next, "BX");
    EXPECT_EQ(field(fix.out.stored[1].positions, 1), "7.");
    EXPECT_EQ(field(fix.out.stored[1].positions, 6), "12.");
    EXPECT_EQ(field(fix.out.stored[1].positions, 7), "");
}

TEST(DeckReader, CardsThatAreNeverJoined) {
    struct Case {
        std::vector<std::string> deck;
        std::size_t records;  // before the ZZ record
    };
    const Case cases[] = {
        {{"HP 10 1 2 3 4 5", "HP 200 1 2 3 4 5"}, 2},
        {{"BN A", "BN B"}, 2},
        {{"PU ON", "PU OFF"}, 2},
        {{"ID ONE", "ID TWO"}, 2},
        {{"BX 1", "*L", "BX 2"}, 2},  // a mode card in between completes the first
        {{"BX 1", "BY 2"}, 2},
        {{"BX 1", "BX 2"}, 1},
    };
    for (const auto& c : cases) {
        auto deck = c.deck;
        deck.push_back("ZZ");
        const DeckRun run = readOne(deck);
        EXPECT_EQ(run.out.stored.size(), c.records + 1) << deck[0] << " / " << deck[1];
    }
}

TEST(DeckReader, ManyFieldsOnOneCardGiveSeveralRecords) {
    std::string card = "BX";
    for (int i = 1; i <= 25; ++i) card += " " + std::to_string(i % 10);
    const DeckRun run = readOne({card, "ZZ"});
    ASSERT_EQ(run.out.stored.size(), 4u);
    EXPECT_EQ(run.out.stored[0].next, "BX");
    EXPECT_EQ(run.out.stored[1].next, "BX");
    EXPECT_EQ(run.out.stored[2].next, "ZZ");
    EXPECT_EQ(field(run.out.stored[2].positions, 5), "5");  // value 25
    EXPECT_EQ(field(run.out.stored[2].positions, 6), "");
    EXPECT_EQ(run.out.stored[2].line, 3);
}

TEST(DeckReader, ModeCardBetweenDataCards) {
    const DeckRun run = readOne({"BN X", "** A NOTE", "*N", "BA 5", "*L", "ZZ"});
    const std::vector<std::string> expected = {
        "PAGE 1",          "EMPTY",     "LIST 1 BN",    "COMMENT ** A NOTE" + std::string(71, ' '),
        " *** NOLIST ***",
        "STORE 1 BA<BN",  // the BN record names the data card after the mode cards
        " *** LIST ***",  // BA completes at *L; not listed (listing was off)
        "STORE 2 ZZ<BA",   "LIST 3 ZZ", "STORE 3 H <ZZ"};
    EXPECT_EQ(run.out.events, expected);
}

TEST(DeckReader, FixOrFreeModeCarriesOverToLaterDecks) {
    LineCards cards(
        {"*FREE", "BX 1 2", "ZZ", "BX 3 4", "ZZ", "*FIX", fixCard("BX", {"4.", "5."}), "ZZ"});
    CardReaderState state;  // FIX at program start
    DeckRun one = readOne(cards, state);
    EXPECT_FALSE(state.fixMode);
    EXPECT_EQ(one.out.events[1], " *** FREE ***");
    DeckRun two = readOne(cards, state);
    EXPECT_EQ(field(two.out.stored[0].positions, 2), "4");  // still freeRun fields
    DeckRun three = readOne(cards, state);
    EXPECT_TRUE(state.fixMode);
    EXPECT_EQ(three.out.events[1], " *** FIX ***");
    EXPECT_EQ(field(three.out.stored[0].positions, 2), "5.");
    EXPECT_TRUE(readOne(cards, state).eof);
}

TEST(DeckReader, NolistBeforeTheFirstCard) {
    const DeckRun run = readOne({"*N", "BN X", "BA 1", "ZZ"});
    const std::vector<std::string> expected = {"PAGE 1", " *** NOLIST ***", "STORE 1 BA<BN",
                                               "STORE 2 ZZ<BA", "STORE 3 H <ZZ"};
    EXPECT_EQ(run.out.events, expected);

    // With the listing off the later mode cards still print their lines,
    // the card lines stay away; *F keeps its effect.
    const DeckRun modes = readOne({"*N", "BN X", "*FREE", "BA 1", "*FIX", "*L", "ZZ"});
    const std::vector<std::string> withModes = {
        "PAGE 1",        " *** NOLIST ***", " *** FREE ***", "STORE 1 BA<BN", " *** FIX ***",
        " *** LIST ***", "STORE 2 ZZ<BA",   "LIST 3 ZZ",     "STORE 3 H <ZZ"};
    EXPECT_EQ(modes.out.events, withModes);
}

TEST(DeckReader, StrayZzCardsAndTheEndOfTheInput) {
    const DeckRun stray = readOne({"ZZ", "H ", "ZZ", "BA 1", "ZZ"});
    EXPECT_EQ(stray.first, "BA");
    EXPECT_EQ(stray.out.stored.front().line, 1);

    const DeckRun empty = readOne({"ZZ", "*N"});  // ends before a data card
    EXPECT_TRUE(empty.eof);
    EXPECT_TRUE(empty.out.stored.empty());
    EXPECT_EQ(empty.out.events, (std::vector<std::string>{"PAGE 1", " *** NOLIST ***"}));

    const DeckRun missing = readOne({"BA 1"});
    EXPECT_FALSE(missing.eof);
    EXPECT_EQ(missing.out.events,
              (std::vector<std::string>{"PAGE 1", " *** WARNING *** ZZ-CARD MISSING", "LIST 1 BA",
                                        "STORE 1 ZZ<BA", "LIST 2 ZZ", "STORE 2 H <ZZ"}));
}

// The page on which each card line was listed.
std::vector<int> pagesOfLines(const Recorder& out) {
    std::vector<int> pages;
    int page = 0;
    for (const auto& e : out.events) {
        if (e.rfind("PAGE ", 0) == 0) page = std::stoi(e.substr(5));
        if (e.rfind("LIST ", 0) == 0) pages.push_back(page);
    }
    return pages;
}

TEST(DeckReader, PageBreaks) {
    // FIX mode: cards of one code stay separate. 55 counted lines fit a
    // page; the 56th starts page 2.
    std::vector<std::string> deck(56, "BA 1");
    deck.push_back("ZZ");
    const auto pages = pagesOfLines(readOne(deck, true).out);
    EXPECT_EQ(pages.at(54), 1);
    EXPECT_EQ(pages.at(55), 2);

    // A BN card counted at line 49 stays; at line 50 it starts a page.
    for (int before : {48, 49}) {
        std::vector<std::string> d(static_cast<std::size_t>(before), "BA 1");
        d.push_back("BN X");
        d.push_back("ZZ");
        const DeckRun run = readOne(d, true);
        const auto p = pagesOfLines(run.out);
        EXPECT_EQ(p.at(static_cast<std::size_t>(before)), before == 48 ? 1 : 2) << before;
    }

    // Comment lines count but never break the page themselves.
    std::vector<std::string> c(55, "BA 1");
    c.push_back("** NOTE");
    c.push_back("BA 2");
    c.push_back("ZZ");
    const DeckRun run = readOne(c, true);
    std::size_t comment = 0, second = 0;
    for (std::size_t i = 0; i < run.out.events.size(); ++i) {
        if (run.out.events[i].rfind("COMMENT", 0) == 0) comment = i;
        if (run.out.events[i] == "PAGE 2") second = i;
    }
    EXPECT_LT(comment, second);
    EXPECT_EQ(pagesOfLines(run.out).at(55), 2);
}

}  // namespace
}  // namespace kavri
