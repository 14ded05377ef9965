// The storm's total grid beside the map: kavri, then kavri-basin grid to
// GeoTIFF and netCDF, then kavri-figures --grid with either file, as a user
// runs them. The cells cover the grid, the deepest class holds the storm
// centre, the two files draw the same cells, and the page sets the grid
// beside the map.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "figures/figures_fixture.h"

namespace kavri::test {
namespace {

namespace fs = std::filesystem;

const fs::path kBasinProgram = fs::path(KAVRI_BINARY_DIR) / "kavri-basin";

class GridFigureTest : public FiguresTest {
  protected:
    void SetUp() override {
        FiguresTest::SetUp();
        ASSERT_TRUE(fs::exists(kBasinProgram)) << "kavri-basin is not built (it needs GDAL)";
        ASSERT_EQ(runDeck(dir_, fixture("watershed.dat"), "run.json").status, 0);
        for (const char* out : {"storm.tif", "storm.nc"}) {
            const Outcome g = runIn(dir_, kBasinProgram.string(), {"grid", "run.json", "-o", out});
            ASSERT_EQ(g.status, 0) << g.err;
        }
    }
};

bool hasClass(const XmlElement& e, const std::string& cls) {
    const auto c = e.attributes.find("class");
    if (c == e.attributes.end()) {
        return false;
    }
    std::istringstream words(c->second);
    for (std::string w; words >> w;) {
        if (w == cls) {
            return true;
        }
    }
    return false;
}

TEST_F(GridFigureTest, TheTotalIsShadedBesideTheMapFromEitherFile) {
    const Outcome tif = runIn(
        dir_, figuresProgram(),
        {"run.json", "--grid", "storm-total.tif", "--html", "--format", "svg,png", "-o", "t"});
    ASSERT_EQ(tif.status, 0) << tif.err;
    EXPECT_EQ(tif.err, "");
    EXPECT_EQ(
        tif.out.rfind("t/WHOLE-map.svg\nt/WHOLE-map.png\nt/WHOLE-grid.svg\nt/WHOLE-grid.png\n", 0),
        0u)
        << tif.out;
    const Outcome nc = runIn(dir_, figuresProgram(), {"run.json", "--grid", "storm.nc", "-o", "n"});
    ASSERT_EQ(nc.status, 0) << nc.err;

    std::string error;
    const std::string text = readText(dir_ / "t" / "WHOLE-grid.svg");
    const auto svg = parseXml(text, error);
    ASSERT_EQ(error, "");
    // The same cells from the netCDF file (its rows south to north).
    EXPECT_EQ(readText(dir_ / "n" / "WHOLE-grid.svg"), text);

    std::vector<const XmlElement*> cells;
    const XmlElement* boundary = nullptr;
    int classes = 0;
    for (const XmlElement& e : svg) {
        if (hasClass(e, "grid-cells")) cells.push_back(&e);
        if (hasClass(e, "boundary")) boundary = &e;
        if (hasClass(e, "grid-key")) ++classes;
    }
    ASSERT_NE(boundary, nullptr);
    ASSERT_GE(classes, 3);
    // The grid covers the basin's extent (no margin) in whole cells of
    // whole metres: the runs of cells fill the boundary's box, to within
    // a part of one cell (1/50 of the width) on its edges.
    const PathBox basin = pathBox(*boundary);
    const double cell = (basin.x1 - basin.x0) / 50;
    double covered = 0;
    for (const XmlElement* c : cells) {
        const PathBox a = pathBox(*c);
        covered += (a.x1 - a.x0) * (a.y1 - a.y0);
        EXPECT_GE(a.x0, basin.x0 - 0.01);
        EXPECT_LE(a.x1, basin.x1 + 0.1 * cell);
        EXPECT_GE(a.y0, basin.y0 - 0.1 * cell);
        EXPECT_LE(a.y1, basin.y1 + 0.01);
    }
    const double box = (basin.x1 - basin.x0) * (basin.y1 - basin.y0);
    EXPECT_NEAR(covered, box, 0.005 * box);
    // The storm centre, at 10, 5 of the basin's 20 by 10 units, lies in a
    // run of the deepest class.
    const double cx = basin.x0 + 0.5 * (basin.x1 - basin.x0);
    const double cy = basin.y1 - 0.5 * (basin.y1 - basin.y0);
    bool centreDeepest = false;
    for (const XmlElement* c : cells) {
        const PathBox a = pathBox(*c);
        if (cx >= a.x0 && cx <= a.x1 && cy >= a.y0 && cy <= a.y1) {
            centreDeepest = hasClass(*c, "class-" + std::to_string(classes));
        }
    }
    EXPECT_TRUE(centreDeepest);

    // The picture holds the deepest blue; the page sets the two side by side.
    EXPECT_GT(pixelsNear(dir_ / "t" / "WHOLE-grid.png", 0x083069, 4), 1000);
    const std::string html = readText(dir_ / "t" / "report.html");
    const std::size_t beside = html.find("<div class=\"beside\">\n<figure class=\"map\">");
    ASSERT_NE(beside, std::string::npos);
    const std::size_t grid = html.find("<figure class=\"grid\">", beside);
    ASSERT_NE(grid, std::string::npos);
    EXPECT_GT(html.find("</div>", beside), grid);  // both inside the one pair
}

// The same elements with the same attributes and text, in the same order.
void expectSameSvg(const std::string& computed, const std::string& read) {
    std::string error;
    const auto a = parseXml(computed, error);
    ASSERT_EQ(error, "");
    const auto b = parseXml(read, error);
    ASSERT_EQ(error, "");
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].name, b[i].name) << i;
        EXPECT_EQ(a[i].attributes, b[i].attributes) << i << " " << a[i].name;
        EXPECT_EQ(a[i].text, b[i].text) << i << " " << a[i].name;
    }
}

TEST_F(GridFigureTest, TheTotalComputedHereDrawsAsTheGridCommandsTotalFile) {
    struct Case {
        std::vector<std::string> cell;  // of kavri-basin grid
        std::string figuresCell;
        std::string total;
    };
    // The default cell (1/50 of the basin's width), then one of 3 km.
    for (const Case& c :
         {Case{{}, "auto", "storm-total.tif"}, Case{{"--cell", "3000"}, "3000", "km3-total.tif"}}) {
        if (!c.cell.empty()) {
            std::vector<std::string> args = {"grid", "run.json", "-o", "km3.tif"};
            args.insert(args.end(), c.cell.begin(), c.cell.end());
            const Outcome g = runIn(dir_, kBasinProgram.string(), args);
            ASSERT_EQ(g.status, 0) << g.err;
        }
        const Outcome file = runIn(dir_, figuresProgram(),
                                   {"run.json", "--grid", c.total, "-o", "file-" + c.figuresCell});
        ASSERT_EQ(file.status, 0) << file.err;
        const Outcome here = runIn(
            dir_, figuresProgram(),
            {"run.json", "--grid-cell", c.figuresCell, "--html", "-o", "here-" + c.figuresCell});
        ASSERT_EQ(here.status, 0) << here.err;
        EXPECT_EQ(here.err, "");
        EXPECT_EQ(here.out.rfind("here-" + c.figuresCell + "/WHOLE-map.svg\nhere-" + c.figuresCell +
                                     "/WHOLE-grid.svg\n",
                                 0),
                  0u)
            << here.out;
        expectSameSvg(readText(dir_ / ("here-" + c.figuresCell) / "WHOLE-grid.svg"),
                      readText(dir_ / ("file-" + c.figuresCell) / "WHOLE-grid.svg"));
        const std::string html = readText(dir_ / ("here-" + c.figuresCell) / "report.html");
        const std::size_t beside = html.find("<div class=\"beside\">\n<figure class=\"map\">");
        ASSERT_NE(beside, std::string::npos);
        EXPECT_LT(html.find("<figure class=\"grid\">", beside), html.find("</div>", beside));
    }
}

TEST_F(GridFigureTest, AGridCellThatCannotBeUsedIsAUsageError) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--grid-cell", "0"},
                                                 {"--grid-cell", "-5"},
                                                 {"--grid-cell", "nan"},
                                                 {"--grid-cell", "2km"},
                                                 {"--grid-cell"},
                                                 {"--grid-cell", "auto", "--grid", "storm.nc"}}) {
        std::vector<std::string> line = {"run.json", "-o", "out"};
        line.insert(line.end(), args.begin(), args.end());
        const Outcome r = runIn(dir_, figuresProgram(), line);
        EXPECT_EQ(r.status, 2) << args.back();
        EXPECT_EQ(r.err.rfind("kavri-figures: ", 0), 0u) << r.err;
        EXPECT_FALSE(fs::exists(dir_ / "out"));
    }
    // Cells so small that the grid would be too large: the other figures,
    // and a note.
    const Outcome tiny =
        runIn(dir_, figuresProgram(), {"run.json", "--grid-cell", "0.5", "-o", "tiny"});
    EXPECT_EQ(tiny.status, 0) << tiny.err;
    EXPECT_NE(tiny.err.find("kavri-figures: WHOLE: no total grid: "), std::string::npos)
        << tiny.err;
    EXPECT_TRUE(fs::exists(dir_ / "tiny" / "WHOLE-map.svg"));
    EXPECT_FALSE(fs::exists(dir_ / "tiny" / "WHOLE-grid.svg"));
}

TEST_F(GridFigureTest, AGridFileThatCannotBeUsedIsRefusedBeforeAnyFigure) {
    std::ofstream(dir_ / "junk.tif") << "not a grid";
    for (const std::string file : {"junk.tif", "missing.nc"}) {
        const Outcome r = runIn(dir_, figuresProgram(), {"run.json", "--grid", file, "-o", "out"});
        EXPECT_EQ(r.status, 1) << file;
        EXPECT_EQ(r.err, "kavri-figures: " + file + ": not a grid file that GDAL can read\n");
        EXPECT_FALSE(fs::exists(dir_ / "out"));
    }
    // A grid made for another basin.
    const Outcome other =
        runIn(dir_, figuresProgram(), {"run.json", "--grid", "storm.nc", "--basin", "NONE"});
    EXPECT_EQ(other.status, 1);
}

}  // namespace
}  // namespace kavri::test
