// Reading a results file: what the figures take from it, and a reason for
// every file they cannot use.
#include "figures/results_reader.h"

#include <gtest/gtest.h>

#include "figures/figures_fixture.h"

namespace kavri::figures {
namespace {

// Goes through readResults on a real file, whereas the next test hands text straight to
// parseResults.
TEST(ResultsReaderTest, ReadsTheFixtureAndIgnoresAddedKeys) {
    const Results r = readResults(test::fixture("small.results.json").string());
    EXPECT_EQ(r.run.input, "small <deck>.dat");
    // Fatal on a mismatch, because basins[0] and basins[1] are indexed below and a shorter vector
    // would be read out of bounds.
    ASSERT_EQ(r.basins.size(), 2u);
    const Basin& b = r.basins[0];
    EXPECT_EQ(b.name, "W<FORK>&'CO\"");  // leading blanks of the BN text dropped
    EXPECT_TRUE(b.computed);
    // Each of these parts can be absent, so all four are tested before the arrows below
    // dereference them; a missing one ends the test here.
    ASSERT_TRUE(b.storm && b.boundary && b.pmp && b.hyetograph);
    EXPECT_EQ(b.storm->isohyets.size(), 3u);
    EXPECT_EQ(b.storm->stormAreaIsohyet, "B");
    EXPECT_EQ(b.boundary->pointsMapUnits.size(), 4u);
    EXPECT_EQ(b.hyetograph->times.size(), 12u);
    // A basin not computed keeps its errors, also one without a number, and
    // nothing else is read from it.
    const Basin& hidden = r.basins[1];
    EXPECT_FALSE(hidden.computed);
    ASSERT_EQ(hidden.errors.size(), 2u);
    // An error that has no number in the file reads as number 0, so 0 must stay distinct from real
    // error numbers.
    EXPECT_EQ(hidden.errors[1].number, 0);
    EXPECT_FALSE(hidden.hyetograph);
}

TEST(ResultsReaderTest, SaysWhyAFileCannotBeUsed) {
    // head and tail wrap one basin as the first of the first deck, which is why the expected paths
    // begin with /decks/0/basins/0.
    const std::string head =
        R"({"format": "kavri-results", "formatVersion": 1, "decks": [{"basins": [)";
    const std::string tail = "]}]}";
    // Left open after a comma: a case that uses it has to add one more member and close the
    // object, or it would fail as broken JSON instead of for its own reason.
    const std::string basin = R"({"name": "B", "computed": true, )";
    // reason is only a fragment of the message, such as the path and what was expected there. The
    // length cases are off by one on purpose: two values with one time, two durations with one row
    // of depths.
    const struct {
        std::string text;
        std::string reason;
    } cases[] = {
        {"", "not JSON"},
        {"{\"format\": \"kavri-results\",", "not JSON"},
        {"[1, 2]", "not a kavri results file"},
        {R"({"format": "other", "formatVersion": 1})", "not a kavri results file"},
        {R"({"format": "kavri-results"})", "/formatVersion: expected a number"},
        {R"({"format": "kavri-results", "formatVersion": 3})", "format version 3"},
        {R"({"format": "kavri-results", "formatVersion": 1.5})", "expected a whole number"},
        {R"({"format": "kavri-results", "formatVersion": 1, "decks": {}})",
         "/decks: expected an array"},
        {head + R"({"computed": true})" + tail, "/decks/0/basins/0/name: expected a string"},
        {head + basin +
             R"("boundary": {"pointsMapUnits": [[1, 2, 3]], "scaleMilesPerMapUnit": 1}})" + tail,
         "/decks/0/basins/0/boundary/pointsMapUnits/0: expected a point"},
        {head + basin + R"("boundary": {"pointsMapUnits": [], "scaleMilesPerMapUnit": 0}})" + tail,
         "scaleMilesPerMapUnit: expected a scale above 0"},
        {head + basin +
             R"("storm": {"areaSquareMiles": 1, "orientationDegrees": 1, "centreMapUnits": [0, 0],
                 "peakPeriods": 3, "peakSumInches": 1, "isohyets": [{"label": "A",
                 "areaSquareMiles": 10, "semiMajorMiles": "4", "semiMinorMiles": 1,
                 "areaInBasinSquareMiles": 1}]}})" +
             tail,
         "/decks/0/basins/0/storm/isohyets/0/semiMajorMiles: expected a number"},
        {head + basin +
             R"("hyetograph": {"intervalMinutes": 60, "valuesInches": [1, 2],
                 "minutesFromStart": [60], "totalInches": 3}})" +
             tail,
         "minutesFromStart: expected one time per value"},
        {head + basin +
             R"("pmp": {"durationsHours": [6, 12], "areasSquareMiles": [10],
                 "depthsInches": [[1]]}})" +
             tail,
         "/pmp/depthsInches: expected one row per duration"},
    };
    for (const auto& c : cases) {
        try {
            parseResults(c.text);
            // Reached only when parseResults returns normally. It records the failure without
            // leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ResultsError& e) {
            // A ResultsError alone is not enough: the text has to name the right cause. An
            // exception of another type is not caught here and ends the whole test.
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos)
                << "for " << c.text << "\n said: " << e.what();
        }
    }
}

}  // namespace
}  // namespace kavri::figures
