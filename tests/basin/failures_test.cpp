// What kavri-basin refuses, as a user meets it: a clear message, exit
// status 1 (2 for a command line it cannot use), and no output written nor
// an earlier one lost.
#include "basin_fixture.h"

namespace kavri::test {
namespace {

// The exact bytes matter: a refused command must leave a file with this text unchanged, so even a
// truncated or rewritten one is noticed.
constexpr const char* kEarlier = "an earlier file\n";

// Each test starts from the same folder of inputs, each of them unusable in one particular way,
// except two.gpkg, which is sound but needs a feature to be chosen.
class FailuresTest : public BasinTest {
  protected:
    // The base SetUp has to be called by hand because this one overrides it, and it must come
    // before the first file is written.
    void SetUp() override {
        BasinTest::SetUp();
        const PlaneRing creek = wavyOutline(-98.5, 35.2, 500);
        // Both names contain an e, so the filter LIKE '%e%' matches two features, while NAME =
        // 'None' matches none.
        writeLayer("two.gpkg", "GPKG", 4326,
                   {{"Creek", {creek}, {}}, {"Other", {wavyOutline(-97.0, 35.2, 50)}, {}}});
        writeLayer("points.geojson", "GeoJSON", 4326, {{"Well", {{{-98.5, 35.2}}}, {}}}, true);
        // Some 10 by 10 metres: the cards' thousandths of a mile cannot hold it.
        writeLayer("tiny.geojson", "GeoJSON", 4326,
                   {{"Tiny",
                     {{{-98.5, 35.2}, {-98.4999, 35.2}, {-98.4999, 35.2001}, {-98.5, 35.2001}}},
                     {}}});
        // Two equal loops: its signed area is zero.
        writeLayer("bowtie.geojson", "GeoJSON", 4326,
                   {{"Bow", {{{-98.6, 35.1}, {-98.4, 35.3}, {-98.4, 35.1}, {-98.6, 35.3}}}, {}}});
        // The three points lie on one line, each 0.1 degree further east and north, so the ring
        // encloses nothing although it has enough points for a polygon.
        writeLayer("flat.geojson", "GeoJSON", 4326,
                   {{"Flat", {{{-98.5, 35.2}, {-98.4, 35.3}, {-98.3, 35.4}}}, {}}});
        write("notes.txt", "not a layer\n");
        write("earlier.dat", kEarlier);
        write("earlier.gpkg", kEarlier);
        // The text stops after a comma inside an open object, so parsing fails before any key can
        // be looked at.
        write("broken.json", "{\"format\": \"kavri-results\", ");
        // The version is a valid one, so only the format name can be the cause of the refusal.
        write("other.json", "{\"format\": \"something\", \"formatVersion\": 1}");
        write("later.json", "{\"format\": \"kavri-results\", \"formatVersion\": 3, \"decks\": []}");
        // HAND is marked computed and has a boundary and a storm, but its empty comments leave it
        // without a georeference. Its name is padded with blanks, which the expected messages do
        // not show.
        write("hand.json", R"({"format": "kavri-results", "formatVersion": 1, "decks": [
            {"number": 1, "basins": [{"name": "   HAND", "computed": true, "comments": [],
             "boundary": {"pointsMapUnits": [[0, 0], [4, 0], [4, 4]], "scaleMilesPerMapUnit": 1},
             "storm": {"areaSquareMiles": 10, "orientationDegrees": 180,
                       "centreMapUnits": [2, 1], "peakPeriods": 3, "isohyets": []}},
             {"name": "IDLE", "computed": false, "storm": null}]}]})");
    }
};

TEST_F(FailuresTest, ClearMessagesAndNothingHalfWritten) {
    struct Case {
        std::string args;
        int status;
        std::string message;
        std::string output;  // the file the command was to write
    };
    // The isohyets rows aimed at earlier.gpkg pass --overwrite, since otherwise the existing file
    // would be the reason to refuse and the fault in the input would never be reached. Rows with
    // status 2 fail on the command line alone and name no output to check. The row with "h and"
    // shows that a near name, differing in case and a blank, is only suggested and not taken.
    const std::vector<Case> cases = {
        {"cards missing.shp -o earlier.dat", 1, "missing.shp: cannot be read as a GIS layer",
         "earlier.dat"},
        {"cards notes.txt -o earlier.dat", 1, "notes.txt: cannot be read as a GIS layer",
         "earlier.dat"},
        {"cards points.geojson -o new.dat", 1, "feature 0: no polygon", "new.dat"},
        {"cards two.gpkg --feature 99 -o earlier.dat", 1, "no feature 99", "earlier.dat"},
        {"cards two.gpkg --where \"NAME LIKE '%e%'\" -o earlier.dat", 1,
         "2 features match \"NAME LIKE '%e%'\"; choose one with --feature FID or --where",
         "earlier.dat"},
        {"cards two.gpkg -o earlier.dat", 1, "2 features; choose one", "earlier.dat"},
        {"cards two.gpkg --where \"NAME = 'None'\" -o new.dat", 1,
         "no feature matches \"NAME = 'None'\"", "new.dat"},
        {"cards two.gpkg --where \"NO SUCH (\" -o new.dat", 1, "cannot be used", "new.dat"},
        {"cards two.gpkg --layer nothing -o new.dat", 1, "no layer nothing", "new.dat"},
        {"cards flat.geojson -o new.dat", 1, "the polygon has no area", "new.dat"},
        {"cards bowtie.geojson -o new.dat", 1, "the polygon has no area", "new.dat"},
        {"cards tiny.geojson -o earlier.dat", 1, "too small for the cards' decimals",
         "earlier.dat"},
        {"cards two.gpkg --feature 1 --points 101", 2, "--points must be 3 to 100", ""},
        {"cards two.gpkg --feature 1 --where \"NAME='Creek'\"", 2, "exclude each other", ""},
        {"cards two.gpkg --feature 1 -o two.gpkg", 2, "is the input", ""},
        {"isohyets broken.json -o earlier.gpkg --overwrite", 1, "broken.json: not JSON",
         "earlier.gpkg"},
        {"isohyets other.json -o earlier.gpkg --overwrite", 1,
         "other.json: not a kavri results file", "earlier.gpkg"},
        {"isohyets later.json -o earlier.gpkg --overwrite", 1,
         "later.json: format version 3; this program reads versions 1 to 2", "earlier.gpkg"},
        {"isohyets hand.json -o earlier.gpkg --overwrite", 1,
         "basin HAND (deck 1) carries no georeference", "earlier.gpkg"},
        {"isohyets hand.json --basin NONE -o new.gpkg", 1,
         "hand.json: no basin named 'NONE' (the basins: 'HAND', 'IDLE')", "new.gpkg"},
        {"isohyets hand.json --basin IDLE -o new.gpkg", 1, "no computed basin IDLE", "new.gpkg"},
        {"isohyets hand.json --basin \"h and\" -o new.gpkg", 1,
         "hand.json: no basin named 'h and'; did you mean 'HAND'? (the basins: 'HAND', 'IDLE')",
         "new.gpkg"},
        {"isohyets missing.json -o new.gpkg", 1, "missing.json: cannot open it", "new.gpkg"},
        {"isohyets hand.json -o storm.shp", 2, "must end in .gpkg or .geojson", ""},
        {"isohyets hand.json", 2, "no output given", ""},
        {"frobnicate", 2, "unknown command frobnicate", ""},
    };
    // All cases run in one folder without a reset, so each also starts from what the ones before
    // it left. The checks are EXPECT, not ASSERT, so one failing case does not hide the rest.
    for (const Case& c : cases) {
        const Outcome run = basin(c.args);
        EXPECT_EQ(run.status, c.status) << c.args << "\n" << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.args << "\n" << run.err;
        EXPECT_EQ(run.out, "") << c.args;
        // The names starting with new were never written by SetUp, so such a file can only come
        // from the command and must not exist. Any other name given is an earlier file, which must
        // still hold its text.
        if (c.output == "new.dat" || c.output == "new.gpkg") {
            EXPECT_FALSE(std::filesystem::exists(path(c.output))) << c.args;
        } else if (!c.output.empty()) {
            EXPECT_EQ(text(c.output), kEarlier) << c.args;
        }
        // No temporary file or folder (".NAME.XXXXXX") is left behind.
        for (const auto& entry : std::filesystem::directory_iterator(path("."))) {
            // The iterator leaves out the entries for the folder itself and its parent, so a name
            // starting with a dot can only be a leftover.
            EXPECT_NE(entry.path().filename().string().front(), '.')
                << c.args << ": " << entry.path();
        }
    }
}

TEST_F(FailuresTest, PartsAndHolesAreLeftOutWithAWarning) {
    // Two squares of 0.2 by 0.2 and 0.1 by 0.1 degrees, the larger with a hole.
    const PlaneRing big = {{-98.6, 35.1}, {-98.4, 35.1}, {-98.4, 35.3}, {-98.6, 35.3}};
    // The hole is 0.05 by 0.05 degrees, about 6 percent of the larger square. Subtracting it would
    // miss the area check below, which allows half a percent; adding the smaller square, a quarter
    // of the larger, would miss it too.
    const PlaneRing hole = {{-98.55, 35.15}, {-98.55, 35.2}, {-98.5, 35.2}, {-98.5, 35.15}};
    const PlaneRing small = {{-97.6, 35.1}, {-97.5, 35.1}, {-97.5, 35.2}, {-97.6, 35.2}};
    writeLayer("parts.shp", "ESRI Shapefile", 4326, {{"Parts", {}, {{big, hole}, {small}}}});
    // Without -o the cards go to standard output, which the checks below read, while the warnings
    // stay on standard error.
    const Outcome run = basin("cards parts.shp --name Parts");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("has 2 parts; the largest is taken"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("1 hole is left out"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("\nBNParts\n"), std::string::npos) << run.out;
    // The outer ring of the larger part, densified along its edges so that
    // its geodesic area is that of the edges as projected.
    PlaneRing dense;
    // Each of the 4 edges gives 200 points, k = 0 to 199, for 800 in all. Its end point is left to
    // the next edge, which starts there, and the modulo joins the last corner to the first, so no
    // point is doubled.
    for (std::size_t i = 0; i < big.size(); ++i) {
        const PlanePoint& a = big[i];
        const PlanePoint& b = big[(i + 1) % big.size()];
        for (int k = 0; k < 200; ++k) {
            dense.push_back({a.x + (b.x - a.x) * k / 200.0, a.y + (b.y - a.y) * k / 200.0});
        }
    }
    // The signed area must also be positive, so the check fails if the cards run clockwise.
    EXPECT_NEAR(basin::signedArea(cardBoundary(run.out)) / geodesicSquareMiles(dense), 1.0, 0.005);
    EXPECT_LE(cardBoundary(run.out).size(), 100u);
}

TEST_F(FailuresTest, AnOutlineThatCrossesItselfIsWrittenWithAWarning) {
    // Its two loops differ in size, so that the signed area is not zero.
    const PlaneRing bowTie = {{-98.6, 35.1}, {-98.3, 35.4}, {-98.3, 35.1}, {-98.6, 35.2}};
    // In units of 0.1 degree the corners are (0,0), (3,3), (3,0) and (0,1). The loops measure
    // 3.375 and 0.375 and run opposite ways, so 3 remains and the outline is not refused for
    // having no area.
    writeLayer("tie.geojson", "GeoJSON", 4326, {{"Tie", {bowTie}, {}}});
    const Outcome run = basin("cards tie.geojson -o tie.dat");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("the outline on the cards crosses itself"), std::string::npos)
        << run.err;
    // The crossing is only a warning, so the BX cards must be in the file all the same.
    EXPECT_NE(text("tie.dat").find("\nBX"), std::string::npos);
}

TEST_F(FailuresTest, EachCommandTellsItsOptions) {
    for (const std::string command : {"cards", "isohyets"}) {
        // The second form names a file that does not exist, so help has to be answered before any
        // input is opened.
        for (const std::string& args : {command + " --help", command + " some.file -h"}) {
            const Outcome run = basin(args);
            EXPECT_EQ(run.status, 0) << args;
            // Searching backwards from position 0 can match only at the very start, so nothing may
            // be printed ahead of the usage line.
            EXPECT_EQ(run.out.rfind("Usage: kavri-basin " + command + " ", 0), 0u) << run.out;
            EXPECT_NE(run.out.find("  -o, --output"), std::string::npos) << run.out;
            EXPECT_EQ(run.err, "") << args;
        }
    }
    // These two options belong to one command each, so finding them shows that each help text is
    // the command's own.
    EXPECT_NE(basin("isohyets --help").out.find("--update"), std::string::npos);
    EXPECT_NE(basin("cards --help").out.find("--points N"), std::string::npos);
}

}  // namespace
}  // namespace kavri::test
