// The example deck end to end: kavri writes its results file and
// kavri-figures draws the basin's four figures and the page from it.
#include <gtest/gtest.h>

#include <filesystem>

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

}  // namespace
}  // namespace kavri::test
