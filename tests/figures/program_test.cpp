// kavri-figures run as a user runs it, in a fresh directory: the files it
// writes and reports, the figures as pictures, and the reasons it gives for
// what it cannot use.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "figures/figures_fixture.h"

namespace kavri::test {
namespace {

namespace fs = std::filesystem;

using FiguresProgramTest = FiguresTest;

// The reported lines, the directory's contents and a few leading bytes are checked separately, so
// a file written but not reported fails as surely as one reported but not written.
TEST_F(FiguresProgramTest, WritesEveryFigureInEveryFormatAndReportsEachFile) {
    fs::copy_file(fixture("small.results.json"), dir_ / "run.json");
    // A bystander in the working directory, outside the output directory, read back at the end.
    // The stream is a temporary, so the file is flushed and closed by the end of the statement,
    // before the program starts.
    std::ofstream(dir_ / "notes.txt") << "mine\n";
    const Outcome r =
        runIn(dir_, figuresProgram(),
              {"run.json", "-o", "out", "--format", "svg,pdf,png", "--png-width", "640", "--html"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The order is part of the check: the figure varies slowest and the format fastest, in the
    // order given to --format, which makes twelve lines, and the page comes last.
    std::string expected;
    for (const char* kind : {"map", "hyetograph", "dad", "search"}) {
        for (const char* ext : {"svg", "pdf", "png"}) {
            expected += std::string("out/W_FORK_CO-") + kind + "." + ext + "\n";
        }
    }
    expected += "out/report.html\n";
    EXPECT_EQ(r.out, expected);
    // The basin that was not computed is named on standard error.
    EXPECT_NE(r.err.find("../.HIDDEN: not computed"), std::string::npos) << r.err;
    // Only what it reported, no temporary file left; nothing else touched.
    std::vector<std::string> files;
    // Cuts the output at each newline and keeps only the file name, so "out/report.html" gives
    // "report.html". The condition sets `end` before the body uses it, and text after the last
    // newline would be left out.
    for (std::size_t at = 0, end; (end = r.out.find('\n', at)) != std::string::npos; at = end + 1) {
        files.push_back(fs::path(r.out.substr(at, end - at)).filename().string());
    }
    // The program reports in drawing order while listing() returns sorted names, so the two agree
    // only after this sort.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(listing(dir_ / "out"), files);
    EXPECT_EQ(readText(dir_ / "notes.txt"), "mine\n");
    // The opening bytes that mark a PDF; nothing further inside the PDF is looked at here.
    EXPECT_EQ(readText(dir_ / "out" / "W_FORK_CO-map.pdf").substr(0, 5), "%PDF-");
}

TEST_F(FiguresProgramTest, TheMapDrawsTheBoundaryAndOneEllipsePerIsohyet) {
    fs::copy_file(fixture("small.results.json"), dir_ / "run.json");
    // With neither -o nor --format the figures are SVG and land in the working directory.
    ASSERT_EQ(runIn(dir_, figuresProgram(), {"run.json"}).status, 0);
    std::string error;
    const auto svg = parseXml(readText(dir_ / "W_FORK_CO-map.svg"), error);
    ASSERT_EQ(error, "");
    EXPECT_EQ(countClass(svg, "path", "boundary"), 1);
    EXPECT_EQ(countClass(svg, "path", "isohyet"), 3);
    EXPECT_EQ(countClass(svg, "path", "storm-area"), 1);  // B, the storm area
    // The basin W<FORK>&'CO" becomes W_FORK_CO in ids and file names: the run of three characters
    // >&' gives a single underscore, and the closing quote leaves none behind.
    for (const char* id : {"W_FORK_CO-map-isohyet-A", "W_FORK_CO-map-isohyet-B",
                           "W_FORK_CO-map-isohyet-C", "W_FORK_CO-map-boundary"}) {
        EXPECT_TRUE(hasId(svg, id)) << id;
    }
    // The name with its markup characters comes back as text, and the
    // labels carry letter and 6-hour depth; C only touches the view's corners.
    const std::string text = allText(svg);
    EXPECT_NE(text.find("W<FORK>&'CO\": probable maximum storm"), std::string::npos) << text;
    EXPECT_NE(text.find("A 20.67"), std::string::npos);
    EXPECT_NE(text.find("B 19.40"), std::string::npos);
    EXPECT_NE(text.find("Clipped to the view: C"), std::string::npos);
    // Three rings but two labels: C, which is clipped, is named in the note instead.
    EXPECT_EQ(countClass(svg, "text", "isohyet-label"), 2);

    const auto hyet = parseXml(readText(dir_ / "W_FORK_CO-hyetograph.svg"), error);
    ASSERT_EQ(error, "");
    EXPECT_EQ(countClass(hyet, "path", "bar"), 12);
    EXPECT_EQ(countClass(hyet, "path", "cumulative"), 1);
    EXPECT_NE(allText(hyet).find("total 24.40 in"), std::string::npos);
    EXPECT_NE(allText(hyet).find("2 Jan 1999"), std::string::npos);

    const auto dad = parseXml(readText(dir_ / "W_FORK_CO-dad.svg"), error);
    ASSERT_EQ(error, "");
    EXPECT_EQ(countClass(dad, "path", "dad-curve"), 5);
    EXPECT_EQ(countClass(dad, "path", "hp-point"), 10);  // 2 HP cards x 5 durations

    const auto search = parseXml(readText(dir_ / "W_FORK_CO-search.svg"), error);
    ASSERT_EQ(error, "");
    EXPECT_EQ(countClass(search, "path", "area-scan-trial"), 3);
    EXPECT_EQ(countClass(search, "path", "orientation-scan-trial"), 2);
    EXPECT_EQ(countClass(search, "path", "chosen"), 2);
}

// Alters the parsed fixture rather than keeping a second one. `storm` is a reference into `doc`,
// so the edits below are in what is dumped to run.json.
TEST_F(FiguresProgramTest, AStormAreaBetweenTheIsohyetsGetsARingOfItsOwn) {
    nlohmann::json doc = nlohmann::json::parse(readText(fixture("small.results.json")));
    nlohmann::json& storm = doc["decks"][0]["basins"][0]["storm"];
    storm["areaSquareMiles"] = 40;
    storm["stormAreaIsohyet"] = "+";
    // The row has to agree with the area set above: pi x 5.64 x 2.26 is about 40 square miles. The
    // parentheses in the depths matter too, since they make twelve values of 1.5 where braces
    // would make the two values 12 and 1.5.
    storm["stormAreaRow"] = {{"label", "+"},
                             {"areaSquareMiles", 40},
                             {"semiMajorMiles", 5.64},
                             {"semiMinorMiles", 2.26},
                             {"areaInBasinSquareMiles", 40},
                             {"depthsInches", std::vector<double>(12, 1.5)}};
    std::ofstream(dir_ / "run.json") << doc.dump();
    ASSERT_EQ(runIn(dir_, figuresProgram(), {"run.json"}).status, 0);
    std::string error;
    const auto svg = parseXml(readText(dir_ / "W_FORK_CO-map.svg"), error);
    ASSERT_EQ(error, "");
    // Still the three lettered rings: the additional one counts as storm-area but not as isohyet,
    // and its id ends in "storm", not in its label "+".
    EXPECT_EQ(countClass(svg, "path", "isohyet"), 3);
    EXPECT_EQ(countClass(svg, "path", "storm-area"), 1);
    EXPECT_TRUE(hasId(svg, "W_FORK_CO-map-isohyet-storm"));
    EXPECT_NE(allText(svg).find("Storm-area isohyet (+)"), std::string::npos);
}

TEST_F(FiguresProgramTest, ThePngIsTheAskedSizeAndNotBlank) {
    fs::copy_file(fixture("small.results.json"), dir_ / "run.json");
    ASSERT_EQ(
        runIn(dir_, figuresProgram(), {"run.json", "--format", "png", "--png-width", "500"}).status,
        0);
    for (const char* kind : {"map", "hyetograph", "dad", "search"}) {
        // A PNG that cannot be decoded comes back with width 0, so it fails the width check below.
        const Picture p = decodePng(dir_ / (std::string("W_FORK_CO-") + kind + ".png"));
        EXPECT_EQ(p.width, 500) << kind;
        EXPECT_GT(p.height, 200) << kind;
        EXPECT_GT(p.inked, 0.02) << kind;
        EXPECT_GT(p.colours, 20) << kind;  // lines, fills and antialiased text
    }
    // The map page of the fixture is 820 by 600 points.
    EXPECT_EQ(decodePng(dir_ / "W_FORK_CO-map.png").height, 366);
}

TEST_F(FiguresProgramTest, RefusesWhatItCannotUseWithTheReason) {
    // Each of these three gets one check further than the one before: not JSON at all, JSON of
    // another format, then the right format with a version one above the highest that is read.
    std::ofstream(dir_ / "text.json") << "not json";
    std::ofstream(dir_ / "other.json") << R"({"format": "something", "formatVersion": 1})";
    std::ofstream(dir_ / "v3.json") << R"({"format": "kavri-results", "formatVersion": 3})";
    fs::copy_file(fixture("small.results.json"), dir_ / "run.json");
    // Status 1 goes with a results file, basin or output directory that cannot be used, status 2
    // with a command line that is wrong in itself. The reason is only a part of the message, so
    // some entries stop midway.
    const struct {
        std::vector<std::string> args;
        int status;
        std::string reason;
    } cases[] = {
        {{"missing.json"}, 1, "missing.json: cannot open it: No such file or directory"},
        {{"."}, 1, ".: it is a directory"},
        {{"text.json"}, 1, "text.json: not JSON"},
        {{"other.json"}, 1, "not a kavri results file"},
        {{"v3.json"}, 1, "format version 3; this program reads versions 1 to 2"},
        {{"run.json", "--basin", "NONE"},
         1,
         "no basin named 'NONE' (the basins: 'W<FORK>&'CO\"', '../.HIDDEN')\n"},
        {{"run.json", "--basin", "w<fork> &'co\""},
         1,
         "no basin named 'w<fork> &'co\"'; did you mean 'W<FORK>&'CO\"'? (the basins: "},
        {{"run.json", "--basin", "../.HIDDEN"}, 1, "basin '../.HIDDEN' was not computed"},
        {{"run.json", "-o", "run.json"}, 1, "cannot make the directory run.json"},
        {{}, 2, "no results file given"},
        {{"run.json", "--format", "gif"}, 2, "--format takes svg, pdf and png, not 'gif'"},
        {{"run.json", "--png-width", "99"}, 2, "--png-width takes a whole number"},
        {{"run.json", "--colour"}, 2, "unknown option --colour"},
        {{"run.json", "-o"}, 2, "-o needs a value"},
    };
    // Taken once the inputs are in place and compared after the last case, so a file left by any
    // of the runs shows up.
    const std::vector<std::string> before = listing(dir_);
    for (const auto& c : cases) {
        const Outcome r = runIn(dir_, figuresProgram(), c.args);
        EXPECT_EQ(r.status, c.status) << c.reason;
        // Standard output carries the names of written files, so a refused run must leave it
        // empty.
        EXPECT_EQ(r.out, "") << c.reason;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << "said: " << r.err;
    }
    // The listing holds names only, so it would not notice run.json being overwritten by the case
    // that gives it as the output directory; the line after it reads the contents for that.
    EXPECT_EQ(listing(dir_), before);
    EXPECT_NE(readText(dir_ / "run.json").find("kavri-results"), std::string::npos);
}

// --basin takes the name as the results file spells it, not the form used in file names.
TEST_F(FiguresProgramTest, OneBasinByName) {
    fs::copy_file(fixture("small.results.json"), dir_ / "run.json");
    const Outcome r = runIn(dir_, figuresProgram(), {"run.json", "--basin", "W<FORK>&'CO\""});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "W_FORK_CO-map.svg\nW_FORK_CO-hyetograph.svg\nW_FORK_CO-dad.svg\n"
              "W_FORK_CO-search.svg\n");
    // The basin that was not computed goes unmentioned when another is asked for by name, unlike
    // in a run over all basins.
    EXPECT_EQ(r.err, "");
}

}  // namespace
}  // namespace kavri::test
