// Reading a results file into the document model: what the tools take from
// it, the same from memory and from a stream cut into any blocks, and a
// reason with the JSON pointer for every file they cannot use.
#include "results/results_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace kavri::results {
namespace {

std::filesystem::path fixture() {
    return std::filesystem::path(KAVRI_SOURCE_DIR) / "tests/figures/fixtures/small.results.json";
}

std::string fixtureText() {
    // Binary mode keeps the bytes as they are in the file, so that the cuts and byte offsets of
    // the tests refer to its real contents.
    std::ifstream in(fixture(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The reason the reader gives for the text, "" when it accepts it.
std::string refusal(const std::string& text) {
    // Just ResultsError is caught. An exception of another type goes through and fails the calling
    // test, so it cannot pass for a refusal.
    try {
        parseResults(text);
    } catch (const ResultsError& e) {
        return e.what();
    }
    return "";
}

TEST(ResultsReaderTest, ReadsTheFixtureAndIgnoresAddedKeys) {
    const Results r = readResults(fixture().string());
    // Angle brackets, ampersands and quotes come back as bare characters here and in the basin's
    // name; the model holds plain text, not text escaped for markup.
    EXPECT_EQ(r.run.input, "small <deck>.dat");
    EXPECT_EQ(r.run.tablesFile, "KAVRIT.DAT");
    EXPECT_EQ(r.run.exitStatus, 1);
    ASSERT_EQ(r.basins.size(), 2u);
    const Basin& b = r.basins[0];
    EXPECT_EQ(b.deck, 1);
    EXPECT_EQ(b.name, "W<FORK>&'CO\"");  // leading blanks of the BN text dropped
    EXPECT_TRUE(b.computed);
    // An ASSERT, because the lines below dereference these optional parts and must not run when
    // one is absent.
    ASSERT_TRUE(b.storm && b.boundary && b.pmp && b.hyetograph);
    EXPECT_EQ(b.storm->isohyets.size(), 3u);
    EXPECT_EQ(b.storm->stormAreaIsohyet, "B");
    EXPECT_EQ(b.boundary->pointsMapUnits.size(), 4u);
    EXPECT_EQ(b.hyetograph->times.size(), 12u);
    // A basin not computed keeps its errors, also one without a number, and
    // nothing else is read from it (its hyetograph is cut short).
    const Basin& hidden = r.basins[1];
    EXPECT_FALSE(hidden.computed);
    ASSERT_EQ(hidden.errors.size(), 2u);
    // An error without a number reads as number 0, so 0 in the model means that none was given.
    EXPECT_EQ(hidden.errors[1].number, 0);
    EXPECT_FALSE(hidden.hyetograph);
}

TEST(ResultsReaderTest, AStreamInAnyBlocksReadsAsTheTextDoes) {
    const std::string text = fixtureText();
    const Results whole = parseResults(text);
    // Blocks of one byte put a cut between every two bytes, so also inside each number, keyword
    // and escape. The other sizes let the cuts drift through the text at different steps.
    for (const std::size_t block : {1u, 2u, 3u, 7u, 64u, 4096u}) {
        std::istringstream in(text);
        EXPECT_TRUE(parseResults(in, block) == whole) << "blocks of " << block;
    }
    // The fault's place is the same, however the text is cut.
    const std::string bad = text.substr(0, text.size() / 2) + "]" + text.substr(text.size() / 2);
    const std::string reason = refusal(bad);
    // Makes sure that the added "]" did break the text. Inside a string it would be an ordinary
    // character, the text would be accepted and there would be no reason to compare.
    ASSERT_NE(reason, "");
    std::istringstream in(bad);
    try {
        parseResults(in, 5);
        // Without this line a stream that was accepted would leave the try block quietly and the
        // test would pass.
        ADD_FAILURE() << "accepted";
    } catch (const ResultsError& e) {
        // The whole reason is compared, including any place it names, so a position counted from
        // the start of a block instead of the start of the text would show up here.
        EXPECT_EQ(e.what(), reason);
    }
}

TEST(ResultsReaderTest, ReadsTheWarningsAndGeoreferenceWhenPresent) {
    const std::string text = R"({"format": "kavri-results", "formatVersion": 1,
        "run": {"strict": true, "warningCount": 2, "warnings": [{"line": null, "code": "",
                "field": null, "typed": "", "value": null, "kind": "tables", "message": "m"}]},
        "decks": [{"basins": [{"name": " B ", "computed": false,
            "warnings": [{"line": 12, "code": "ST", "field": 3, "typed": "1       ",
                          "value": 10000000, "kind": "not-right-justified", "message": "w"}],
            "georeference": {"sourceCrs": "EPSG:4326", "plane": "+proj=laea"},
            "stormCentreLonLat": [7.5, 46.25]}], "number": 4}]})";
    const Results r = parseResults(text);
    // `strict` is optional in the model: true here, and without a value for the fixture at the end
    // of this test, which is not the same as false.
    EXPECT_EQ(r.run.strict, true);
    EXPECT_EQ(r.run.warningCount, 2);
    ASSERT_EQ(r.run.warnings.size(), 1u);
    // A null line reads as no value, so a warning that belongs to no line of input can be told
    // from one that has a line.
    EXPECT_FALSE(r.run.warnings[0].line);
    ASSERT_EQ(r.basins.size(), 1u);
    const Basin& b = r.basins[0];
    // The 4 is known only once the basins array has been read, so the number has to reach basins
    // that are already in the model.
    EXPECT_EQ(b.deck, 4);  // the deck's number after its basins
    // Blanks go from both ends of " B ", not just from the front.
    EXPECT_EQ(b.name, "B");
    ASSERT_EQ(b.warnings.size(), 1u);
    EXPECT_EQ(b.warnings[0].line, 12);
    EXPECT_EQ(b.warnings[0].field, 3);
    // The whole number 10000000 in the JSON is held as a floating-point value.
    EXPECT_EQ(b.warnings[0].value, 10000000.0);
    EXPECT_EQ(b.warnings[0].kind, "not-right-justified");
    // "computed": false does not hide everything: the name, the warnings and the georeference are
    // still read, while the storm centre given beside them is passed over.
    ASSERT_TRUE(b.georeference);
    EXPECT_EQ(b.georeference->sourceCrs, "EPSG:4326");
    // A basin not computed has no placed storm.
    EXPECT_FALSE(b.stormCentreLonLat);
    // A file of today, without them, reads with none.
    const Results plain = readResults(fixture().string());
    EXPECT_TRUE(plain.basins[0].warnings.empty());
    EXPECT_FALSE(plain.run.strict);
}

TEST(ResultsReaderTest, ReadsKeysInAnyOrder) {
    // Sorted keys: the decks before "format", a basin's computed parts
    // before "computed", which decides whether they are read at all.
    const std::string text = R"({"decks": [{"basins": [
        {"areaScan": "cut short", "computed": false, "name": "IDLE"},
        {"areaScan": [{"orientationDegrees": 200, "peakSumInches": null,
                       "stormAreaSquareMiles": 100}],
         "areaSquareMiles": 12.5, "computed": true, "name": "B"}]}],
        "format": "kavri-results", "formatVersion": 1})";
    // In the first basin "areaScan" is a string where an array belongs. It must not be refused,
    // because the "computed": false that follows says the part is not to be read. The reader
    // therefore cannot judge such a part before it knows "computed".
    const Results r = parseResults(text);
    ASSERT_EQ(r.basins.size(), 2u);
    EXPECT_FALSE(r.basins[0].computed);
    EXPECT_TRUE(r.basins[0].areaScan.empty());
    ASSERT_EQ(r.basins[1].areaScan.size(), 1u);
    EXPECT_EQ(r.basins[1].areaScan[0].orientationDegrees, 200);
    // A null peak sum becomes NaN. NaN is unequal to itself, so it has to be tested with isnan,
    // and an equality check on such an entry would fail.
    EXPECT_TRUE(std::isnan(r.basins[1].areaScan[0].peakSumInches));
    EXPECT_EQ(r.basins[1].areaSquareMiles, 12.5);
    // A part read late names its own pointer.
    EXPECT_EQ(refusal(R"({"decks": [{"basins": [{"areaScan": [{"orientationDegrees": "x"}],
        "computed": true, "name": "B"}]}], "format": "kavri-results", "formatVersion": 1})"),
              "/decks/0/basins/0/areaScan/0/orientationDegrees: expected a number");
    // "format" comes last here, after decks that were acceptable in themselves; a foreign file is
    // still refused for its format.
    EXPECT_NE(refusal(R"({"decks": [], "format": "other"})").find("not a kavri results file"),
              std::string::npos);
}

TEST(ResultsReaderTest, ReadsEachSubbasinOfABasin) {
    // Sorted keys, as a file written with them: the subbasin's parts on
    // both sides of its "computed".
    const std::string text = R"({"decks": [{"basins": [{"computed": true, "name": "W",
        "subbasins": [
          {"areaSquareMiles": 2.5, "averageDepthsInches": [3, 2, 1], "card": 14,
           "computed": true, "database": {"file": "s.rbx", "pathname": "/A/  EAST/", "stored": true},
           "depthDuration": {"averageDepthsInches": [1, 2.5], "durationsMinutes": [60, 360]},
           "hyetograph": {"intervalMinutes": 60, "minutesFromStart": [60, 120],
                          "start": null, "totalInches": 1.5, "valuesInches": [0.5, 1]},
           "isohyets": [{"areaInSubbasinSquareMiles": 1.25, "areaSquareMiles": 10, "label": "A"}],
           "name": "    EAST",
           "outline": {"pointsMapUnits": [[0, 0], [2, 0], [2, 1]],
                       "pointsMiles": [[0, 0], [3, 0], [3, 1.5]]},
           "outsideBasin": true, "punchCards": ["card one"]},
          {"areaSquareMiles": null, "card": 20, "computed": false, "name": "NONE",
           "outline": {"pointsMapUnits": [], "pointsMiles": []}, "outsideBasin": false}]}]}],
        "format": "kavri-results", "formatVersion": 2})";
    // The subbasins are in a file of format version 2, which the reader takes as well as version
    // 1.
    const Results r = parseResults(text);
    ASSERT_EQ(r.basins.size(), 1u);
    ASSERT_EQ(r.basins[0].subbasins.size(), 2u);
    const Subbasin& s = r.basins[0].subbasins[0];
    // The four leading blanks of the name are dropped, whereas the two blanks inside the database
    // pathname checked below must stay, since they are part of the pathname.
    EXPECT_EQ(s.name, "EAST");
    EXPECT_EQ(s.card, 14);
    EXPECT_TRUE(s.computed);
    EXPECT_TRUE(s.outsideBasin);
    EXPECT_EQ(s.areaSquareMiles, 2.5);
    // The outline is held twice, in map units and in miles. In this text a map unit is 1.5 miles,
    // so the last point (2, 1) is (3, 1.5) in miles, and mixing up the two lists would fail one of
    // these checks.
    EXPECT_EQ(s.outlineMapUnits, (std::vector<Point>{{0, 0}, {2, 0}, {2, 1}}));
    EXPECT_EQ(s.outlineMiles.back(), (Point{3, 1.5}));
    ASSERT_EQ(s.isohyets.size(), 1u);
    EXPECT_EQ(s.isohyets[0].label, "A");
    EXPECT_EQ(s.isohyets[0].areaInSubbasinSquareMiles, 1.25);
    EXPECT_EQ(s.averageDepthsInches, (std::vector<double>{3, 2, 1}));
    ASSERT_TRUE(s.depthDuration && s.hyetograph && s.database);
    EXPECT_EQ(s.depthDuration->averageDepthsInches, (std::vector<double>{1, 2.5}));
    // The depth-duration part has no "isohyets" key: the list is left empty and the file is not
    // refused.
    EXPECT_TRUE(s.depthDuration->isohyets.empty());
    EXPECT_EQ(s.hyetograph->valuesInches, (std::vector<double>{0.5, 1}));
    EXPECT_EQ(s.hyetograph->totalInches, 1.5);
    EXPECT_EQ(s.database->pathname, "/A/  EAST/");
    EXPECT_EQ(s.punchCards, std::vector<std::string>{"card one"});
    const Subbasin& none = r.basins[0].subbasins[1];
    EXPECT_FALSE(none.computed);
    // A null area reads as no value here, unlike the null peak sum of an area scan, which reads as
    // NaN.
    EXPECT_FALSE(none.areaSquareMiles);
    EXPECT_FALSE(none.hyetograph);
    // A file of version 1 has none; a bad point names its pointer.
    EXPECT_TRUE(readResults(fixture().string()).basins[0].subbasins.empty());
    // The point [1] has one coordinate. The pointer names the point by its index, 0, and does not
    // go on into the point itself.
    EXPECT_EQ(refusal(R"({"format": "kavri-results", "formatVersion": 2, "decks": [{"basins": [
        {"computed": true, "name": "W", "subbasins": [{"name": "E",
         "outline": {"pointsMapUnits": [[1]]}}]}]}]})"),
              "/decks/0/basins/0/subbasins/0/outline/pointsMapUnits/0: expected a point [x, y]");
}

TEST(ResultsReaderTest, SaysWhyAFileCannotBeUsed) {
    // The head ends inside the open "basins" array and the tail closes that array, the deck, the
    // "decks" array and the file's object, in this order. A case puts one basin between them, so
    // its pointer begins with /decks/0/basins/0.
    const std::string head =
        R"({"format": "kavri-results", "formatVersion": 1, "decks": [{"basins": [)";
    const std::string tail = "]}]}";
    // This basin's object is left open: the case adds the member it is about and the closing
    // brace. The name and "computed": true come first, so that neither is the cause of the
    // refusal.
    const std::string basin = R"({"name": "B", "computed": true, )";
    // Byte offsets count from 0. The text that stops after its comma is 27 bytes long, so 27 is
    // its end; in the next one the closing brace is byte 26, the blank 27 and the "x" 28, so the
    // blank is skipped before the place is named. A member with an unknown key is passed over for
    // its meaning but not for its syntax: the broken array in "a" still makes the file not JSON.
    const struct {
        std::string text;
        std::string reason;
    } cases[] = {
        {"", "not JSON (at byte 0"},
        {"{\"format\": \"kavri-results\",", "not JSON (at byte 27"},
        {"{\"format\": \"kavri-results\"} x", "not JSON (at byte 28: more text after the value"},
        {"[1, 2]", "not a kavri results file"},
        {R"({"format": "other", "formatVersion": 1})", "not a kavri results file"},
        {R"({"format": "kavri-results"})", "/formatVersion: expected a number"},
        {R"({"format": "kavri-results", "formatVersion": 3, "decks": []})", "format version 3"},
        {R"({"format": "kavri-results", "formatVersion": 1.5})", "expected a whole number"},
        {R"({"format": "kavri-results", "formatVersion": 1, "decks": {}})",
         "/decks: expected an array"},
        {head + R"({"computed": true})" + tail, "/decks/0/basins/0/name: expected a string"},
        {head + R"({"name": "B"})" + tail, "/decks/0/basins/0/computed: expected true or false"},
        {head + basin + R"("areaSquareMiles": 1e999})" + tail,
         "/decks/0/basins/0/areaSquareMiles: expected a finite number"},
        {head + basin + R"("areaSquareMiles": 01})" + tail, "a malformed number"},
        {head + basin + R"("areaSquareMiles": 1.})" + tail, "a malformed number"},
        {head + basin +
             R"("boundary": {"pointsMapUnits": [[1, 2, 3]], "scaleMilesPerMapUnit": 1}})" + tail,
         "/decks/0/basins/0/boundary/pointsMapUnits/0: expected a point"},
        {head + basin + R"("boundary": {"pointsMapUnits": [], "scaleMilesPerMapUnit": 0}})" + tail,
         "/decks/0/basins/0/boundary/scaleMilesPerMapUnit: expected a scale above 0"},
        {head + basin + R"("boundary": {"pointsMapUnits": []}})" + tail,
         "/decks/0/basins/0/boundary/scaleMilesPerMapUnit: expected a number"},
        {head + basin +
             R"("storm": {"areaSquareMiles": 1, "orientationDegrees": 1, "centreMapUnits": [0, 0],
                 "peakPeriods": 3, "peakSumInches": 1, "isohyets": [{"label": "A",
                 "areaSquareMiles": 10, "semiMajorMiles": "4", "semiMinorMiles": 1,
                 "areaInBasinSquareMiles": 1}]}})" +
             tail,
         "/decks/0/basins/0/storm/isohyets/0/semiMajorMiles: expected a number"},
        {head + basin + R"("storm": {"orientationDegrees": null}})" + tail,
         "/decks/0/basins/0/storm/orientationDegrees: expected a number"},
        {head + basin +
             R"("hyetograph": {"intervalMinutes": 60, "valuesInches": [1, 2],
                 "minutesFromStart": [60], "totalInches": 3}})" +
             tail,
         "/decks/0/basins/0/hyetograph/minutesFromStart: expected one time per value"},
        {head + basin +
             R"("pmp": {"durationsHours": [6, 12], "areasSquareMiles": [10],
                 "depthsInches": [[1]]}})" +
             tail,
         "/decks/0/basins/0/pmp/depthsInches: expected one row per duration"},
        {head + basin + R"("pmp": {"durationsHours": [6], "areasSquareMiles": [10, 20],
                 "depthsInches": [[1]]}})" +
             tail,
         "/decks/0/basins/0/pmp/depthsInches/0: expected one depth per area"},
        // Pointer tokens escape "~" and "/"; unknown members are passed over
        // whatever they hold.
        {head + basin + R"("a/b~": [{"x": [1, {"y": null}]}], "storm": 5})" + tail,
         "/decks/0/basins/0/storm: expected an object"},
        {head + basin + R"("a": [1, 2, }]})" + tail, "not JSON"},
        {head + basin + "\"name\x01\": 1}" + tail, "a control character in a string"},
        {head + basin + R"("x": "\q"})" + tail, "an unknown escape in a string"},
        {std::string(100000, '[') + std::string(100000, ']'), "nested too deeply"},
    };
    for (const auto& c : cases) {
        const std::string reason = refusal(c.text);
        // Finding the expected text anywhere is enough, so a case can give a pointer, a phrase or
        // the start of a message. The text shown on failure is cut to 300 characters because the
        // nesting case is 200000 long.
        EXPECT_NE(reason.find(c.reason), std::string::npos)
            << "for " << c.text.substr(0, 300) << "\n said: " << reason;
    }
}

TEST(ResultsReaderTest, TextsAreUtf8WithEveryFaultReplaced) {
    // U+FFFD, the replacement character, in UTF-8.
    const std::string fffd = "\xEF\xBF\xBD";
    const struct {
        std::string json;
        std::string text;
    } cases[] = {
        {R"("caf\u00e9")", "caf\xC3\xA9"},
        {"\"caf\xC3\xA9\"", "caf\xC3\xA9"},
        {R"("\ud83d\ude00 \t\"\\\/")", "\xF0\x9F\x98\x80 \t\"\\/"},
        {"\"caf\xE9\"", "caf" + fffd},                 // a Latin-1 byte
        {"\"\xC0\xAF\"", fffd + fffd},                 // an overlong form
        {"\"\xE2\x82\"", fffd},                        // a sequence cut short
        {"\"\xED\xA0\x80\"", fffd},                    // an encoded surrogate
        {R"("\ud83d x")", fffd + " x"},                // a high surrogate alone
        {R"("\ude00")", fffd},                         // a low surrogate alone
        {R"("\ud83d\n")", fffd + "\n"},                // a high surrogate before an escape
        {R"("\ud83d\u0041")", fffd + "A"},             // and before another character
        {"\"\xF4\x90\x80\x80\"", fffd},                // past U+10FFFF
        {"\"\xF0\x9F\x98\x80\"", "\xF0\x9F\x98\x80"},  // four bytes
    };
    const std::string head = R"({"format": "kavri-results", "formatVersion": 1,
        "decks": [{"basins": [{"computed": false, "name": )";
    for (const auto& c : cases) {
        // Blocks of 1 and 3 bytes cut every four-byte character, and blocks of 1 cut each escape
        // too, so the decoder has to carry an unfinished sequence over to the next block.
        for (const std::size_t block : {1u, 3u, 4096u}) {
            std::istringstream in(head + c.json + "}]}]}");
            const Results r = parseResults(in, block);
            // A faulty text never makes the file unusable: the basin is there, with the faults
            // replaced in its name.
            ASSERT_EQ(r.basins.size(), 1u);
            EXPECT_EQ(r.basins[0].name, c.text) << c.json << " in blocks of " << block;
        }
    }
}

TEST(ResultsReaderTest, SaysWhenTheFileCannotBeRead) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path();
    // On Linux a directory can be opened like a file and fails when it is read, so this covers an
    // error after the opening; the missing file below fails at the opening itself.
    EXPECT_THROW(readResults(dir.string()), ResultsError);
    EXPECT_THROW(readResults((dir / "no-such-results-file.json").string()), ResultsError);
}

}  // namespace
}  // namespace kavri::results
