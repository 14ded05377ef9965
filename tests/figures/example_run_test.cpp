// The example deck end to end: kavri writes its results file and
// kavri-figures draws the basin's four figures and the page from it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>

#include "figures/figures_fixture.h"

namespace kavri::test {
namespace {

namespace fs = std::filesystem;

using ExampleRunTest = FiguresTest;

TEST_F(ExampleRunTest, TheExampleDecksResultsGiveFourFiguresAndAPage) {
    const Outcome kavri = runExampleDeck(dir_, "first.results.json");
    ASSERT_EQ(kavri.status, 0) << kavri.err;
    const Outcome r = runIn(dir_, figuresProgram(), {"first.results.json", "--html", "-o", "out/"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "out/CREEK-map.svg\nout/CREEK-hyetograph.svg\nout/CREEK-dad.svg\n"
              "out/CREEK-search.svg\nout/report.html\n");
    EXPECT_EQ(r.err, "");

    std::string error;
    const auto svg = parseXml(readText(dir_ / "out" / "CREEK-map.svg"), error);
    ASSERT_EQ(error, "");
    EXPECT_EQ(countClass(svg, "path", "isohyet"), 19);    // A..S
    EXPECT_EQ(countClass(svg, "path", "storm-area"), 1);  // I, 1,000 square miles
    EXPECT_EQ(countClass(svg, "path", "boundary"), 1);
    const auto hyet = parseXml(readText(dir_ / "out" / "CREEK-hyetograph.svg"), error);
    ASSERT_EQ(error, "");
    EXPECT_NE(allText(hyet).find("CREEK: hyetograph, total 32.01 in"), std::string::npos);
}

// The first number of an SVG path, its x.
double pathX(const XmlElement& e) {
    return std::stod(e.attributes.at("d").substr(1));
}

TEST_F(ExampleRunTest, TheDepthAreaFigureFitsTheDataAndMarksBothAreas) {
    ASSERT_EQ(runExampleDeck(dir_, "r.json").status, 0);
    ASSERT_EQ(runIn(dir_, figuresProgram(), {"r.json"}).status, 0);
    std::string error;
    const auto svg = parseXml(readText(dir_ / "CREEK-dad.svg"), error);
    ASSERT_EQ(error, "");
    // The HP cards run from 10 to 20,000 square miles: so does the axis.
    std::vector<std::string> ticks;
    std::map<std::string, double> tickX;
    std::map<std::string, const XmlElement*> marks;
    for (const XmlElement& e : svg) {
        const auto cls = e.attributes.find("class");
        if (cls == e.attributes.end()) {
            continue;
        }
        if (cls->second == "x-tick") {
            ticks.push_back(e.text);
            tickX[e.text] = std::stod(e.attributes.at("x"));
        } else {
            marks[cls->second] = &e;
        }
    }
    ASSERT_FALSE(ticks.empty());
    EXPECT_EQ(ticks.front(), "10");
    EXPECT_EQ(ticks.back(), "20,000");
    // The storm of 1,000 square miles on its tick; the basin, 816.75
    // square miles, a little left of it: log10(1000 / 816.75) of the 100
    // to 1,000 decade.
    ASSERT_TRUE(marks.count("storm-area") && marks.count("basin-area"));
    EXPECT_NEAR(pathX(*marks["storm-area"]), tickX["1,000"], 0.01);
    const double decade = tickX["1,000"] - tickX["100"];
    EXPECT_NEAR(pathX(*marks["basin-area"]), tickX["1,000"] - decade * std::log10(1000 / 816.75),
                0.02);
    EXPECT_EQ(marks["storm-area-label"]->text, "Storm 1,000 sq mi");
    EXPECT_EQ(marks["basin-area-label"]->text, "Basin 817 sq mi");
}

}  // namespace
}  // namespace kavri::test
