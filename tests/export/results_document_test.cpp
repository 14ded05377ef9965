// The results document as text: its pieces make one JSON document with the
// basins grouped by deck, REALs are written in their shortest form, and the
// hyetograph's times follow the start day.
#include "export/results_document.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "dates/day_number.h"

namespace kavri {
namespace {

// The pieces are joined in the order they arrive, and the sink returns true each time, so the
// writer is never told to stop. Month, day, hour, minute and second are single digits to show the
// zero padding, as in 1991-03-05 and 09:07:03. Facts not set here keep their defaults, which is
// why the tables entry is expected to be null.
std::string document(const std::vector<BasinResults>& basins) {
    RunFacts run;
    run.version = "0.1";
    run.started = ClockTime{1991, 3, 5, 9, 7, 3, 0};
    run.input = "deck.dat";
    std::string text;
    EXPECT_TRUE(writeResultsDocument(run, basins, [&text](std::string_view piece) {
        text += piece;
        return true;
    }));
    return text;
}

// Only the deck number and the name are filled in; the rest stays at its default, so such a basin
// is expected to show a null storm.
BasinResults basin(int32_t deck, const std::string& name) {
    BasinResults b;
    b.input.deck = deck;
    b.BNAME = name;
    return b;
}

TEST(ResultsDocument, BasinsAreGroupedByDeck) {
    const auto none = nlohmann::json::parse(document({}));
    EXPECT_EQ(none["decks"], nlohmann::json::array());
    EXPECT_EQ(none["run"]["date"], "1991-03-05");
    EXPECT_EQ(none["run"]["time"], "09:07:03");
    EXPECT_TRUE(none["run"]["tables"].is_null());

    // Decks 1, 1 and 3 must give two entries: a position in the array is not a deck number, so
    // deck 3 is found at index 1. Trailing blanks of a name are dropped while its leading ones
    // stay.
    const auto json = nlohmann::json::parse(
        document({basin(1, "   ONE  "), basin(1, "   TWO"), basin(3, "THREE")}));
    ASSERT_EQ(json["decks"].size(), 2u);
    EXPECT_EQ(json["decks"][0]["number"], 1);
    EXPECT_EQ(json["decks"][0]["basins"].size(), 2u);
    EXPECT_EQ(json["decks"][0]["basins"][0]["name"], "   ONE");
    EXPECT_EQ(json["decks"][1]["number"], 3);
    EXPECT_EQ(json["decks"][1]["basins"][0]["name"], "THREE");
    EXPECT_TRUE(json["decks"][1]["basins"][0]["storm"].is_null());
}

TEST(ResultsDocument, ValuesAndTimesOfAHyetograph) {
    BasinResults b = basin(1, "B");
    TemporalResults& t = b.temporal;
    t.distributed = true;
    // Steps of 360 minutes need twelve values to fill 72 hours. Each value is timed at the end of
    // its step: the first at 06:00, the twelfth 12 x 360 = 4320 minutes after the start.
    t.interval = stormInterval(360.0f);
    for (int k = 1; k <= 12; ++k) t.HYET(k) = 0.1f * static_cast<float>(k);
    b.database.asked = true;
    b.database.startKnown = true;
    b.database.startDay = DAYNUM(1999, 12, 31);
    const std::string text = document({b});
    // The float 0.1 is written as 0.1, not as the double nearest it.
    EXPECT_NE(text.find("0.1,"), std::string::npos);
    EXPECT_EQ(text.find("0.10000000149011612"), std::string::npos);
    const auto h = nlohmann::json::parse(text)["decks"][0]["basins"][0]["hyetograph"];
    EXPECT_EQ(h["start"], "1999-12-31T00:00:00");
    ASSERT_EQ(h["times"].size(), 12u);
    EXPECT_EQ(h["times"][0], "1999-12-31T06:00:00");
    EXPECT_EQ(h["times"][3], "2000-01-01T00:00:00");  // 24:00 of the last day of 1999
    EXPECT_EQ(h["times"][11], "2000-01-03T00:00:00");
    EXPECT_EQ(h["minutesFromStart"][11], 4320);
    // Summed in float, first value to last, because the comparison is exact and another order or a
    // double sum could round differently.
    float total = 0.0f;
    for (int k = 1; k <= 12; ++k) total += t.HYET(k);
    EXPECT_EQ(h["totalInches"].get<float>(), total);

    // Without a ZW card there is no start and no times.
    b.database = StoredStorm{};
    const auto plain = nlohmann::json::parse(document({b}))["decks"][0]["basins"][0];
    EXPECT_TRUE(plain["hyetograph"]["start"].is_null());
    EXPECT_FALSE(plain["hyetograph"].contains("times"));
    EXPECT_TRUE(plain["database"].is_null());
}

TEST(ResultsDocument, APieceRefusedStopsTheWriting) {
    int pieces = 0;
    const bool written = writeResultsDocument(RunFacts{}, {basin(1, "A"), basin(2, "B")},
                                              [&pieces](std::string_view) {
                                                  // The first piece is accepted (1 < 2) and the second
                                                  // refused (2 < 2 is false); a count still at 2
                                                  // afterwards shows that nothing was sent after the
                                                  // refusal.
                                                  ++pieces;
                                                  return pieces < 2;
                                              });
    EXPECT_FALSE(written);
    EXPECT_EQ(pieces, 2);
}

}  // namespace
}  // namespace kavri
