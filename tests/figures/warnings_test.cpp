// The warnings kavri kept with a basin, shown wherever its storm is: a box
// at the top of its section of the page, a mark in the list of basins, and
// a line on each of its figures, in every format.
#include <gtest/gtest.h>

#include <filesystem>

#include "figures/figures_fixture.h"

namespace kavri::test {
namespace {

namespace fs = std::filesystem;

using WarningsTest = FiguresTest;

TEST_F(WarningsTest, EveryFigureOfTheBasinCarriesANoteAndThePageABox) {
    writeWarnedResults(dir_ / "run.json");
    const Outcome r = runIn(dir_, figuresProgram(),
                            {"run.json", "--html", "--format", "svg,png", "--png-width", "500"});
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* kind : {"map", "hyetograph", "dad", "search"}) {
        std::string error;
        const auto svg =
            parseXml(readText(dir_ / (std::string("W_FORK_CO-") + kind + ".svg")), error);
        ASSERT_EQ(error, "") << kind;
        ASSERT_EQ(countClass(svg, "text", "warning-note"), 1) << kind;
        for (const XmlElement& e : svg) {
            if (e.attributes.count("class") && e.attributes.at("class") == "warning-note") {
                EXPECT_EQ(e.text, "2 warnings: see the report") << kind;
            }
        }
    }
    // The map is 20 points taller for the note: 620 by 820, at 500 pixels.
    EXPECT_EQ(decodePng(dir_ / "W_FORK_CO-map.png").height, 378);

    const std::string page = readText(dir_ / "report.html");
    // The list marks the basin with its count, not the other.
    EXPECT_NE(page.find("<li class=\"warned\"><a href=\"#basin-W_FORK_CO\">"), std::string::npos);
    EXPECT_NE(page.find("<span class=\"warning-mark\">\xE2\x9A\xA0 2 warnings</span>"),
              std::string::npos);
    EXPECT_NE(page.find("<li><a href=\"#basin-HIDDEN\">"), std::string::npos);
    // The box comes first in the section, right after its links.
    const std::size_t section = page.find("<section class=\"basin\" id=\"basin-W_FORK_CO\">");
    const std::size_t box = page.find("<div class=\"warnings\"", section);
    ASSERT_NE(box, std::string::npos);
    EXPECT_EQ(page.find("<p class=\"id-line\">", section) > box, true);
    EXPECT_EQ(page.find("<figure", section) > box, true);
    EXPECT_NE(page.find("<li>line 12, ST field 4 (typed &#39;1       &#39;): ST field 4 "
                        "&#39;1       &#39; is not right-justified: read as 10000000 "
                        "&lt;sic&gt;</li>",
                        box),
              std::string::npos)
        << page.substr(box, 600);
    EXPECT_NE(page.find("<li>SC card: the storm centre is carried over from basin CREEK</li>", box),
              std::string::npos);
    // The run's own warning in the header's box.
    EXPECT_LT(page.find("1 warning on the run"), section);
    EXPECT_NE(page.find("<li>line 3 (typed &#39;** caf\xEF\xBF\xBD&#39;): a comment card"),
              std::string::npos);
}

TEST_F(WarningsTest, ABasinWithoutWarningsHasNoNoteNorBox) {
    fs::copy_file(fixture("small.results.json"), dir_ / "run.json");
    ASSERT_EQ(runIn(dir_, figuresProgram(), {"run.json", "--html"}).status, 0);
    std::string error;
    const auto svg = parseXml(readText(dir_ / "W_FORK_CO-map.svg"), error);
    EXPECT_EQ(countClass(svg, "text", "warning-note"), 0);
    const std::string page = readText(dir_ / "report.html");
    EXPECT_EQ(page.find("<div class=\"warnings\""), std::string::npos);
    EXPECT_EQ(page.find("class=\"warned\""), std::string::npos);
}

}  // namespace
}  // namespace kavri::test
