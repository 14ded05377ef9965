// The HTML page opened in headless Chromium: every basin's section is in
// the document it builds, the console stays silent (the page has no script
// and loads nothing), and the screenshot shows the page. A Chromium that
// cannot start fails the test with its reason.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>

#include "figures/figures_fixture.h"

namespace kavri::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kChromium = "/usr/bin/chromium";

class BrowserTest : public FiguresTest {
  protected:
    // Chromium on the page with a fresh profile, under a time limit.
    Outcome chromium(const std::vector<std::string>& extra) {
        std::vector<std::string> args = {"120",
                                         kChromium,
                                         "--headless",
                                         "--disable-gpu",
                                         "--disable-quic",
                                         "--no-first-run",
                                         "--disable-background-networking",
                                         "--disable-component-update",
                                         "--disable-sync",
                                         "--user-data-dir=" + (dir_ / "profile").string()};
        if (geteuid() == 0) {
            args.push_back("--no-sandbox");  // Chromium's sandbox refuses root
        }
        args.insert(args.end(), extra.begin(), extra.end());
        args.push_back("file://" + (dir_ / "out" / "report.html").string());
        return runIn(dir_, "timeout", args);
    }

  public:
    // The page out/report.html of the directory as Chromium builds and
    // shows it: the sections present, the console silent (the page has no
    // script and loads nothing), the screenshot not blank. Returns the
    // document Chromium built.
    std::string expectRendered(const std::vector<std::string>& sectionIds);
};

std::string tail(const std::string& s) {
    return s.size() > 2000 ? s.substr(s.size() - 2000) : s;
}

std::string BrowserTest::expectRendered(const std::vector<std::string>& sectionIds) {
    if (!fs::exists(kChromium)) {
        ADD_FAILURE() << kChromium << " is missing: install the Debian package chromium";
        return "";
    }
    const Outcome dom = chromium({"--enable-logging=stderr", "--v=0", "--dump-dom"});
    EXPECT_EQ(dom.status, 0) << "Chromium could not start or open the page:\n" << tail(dom.err);
    EXPECT_NE(dom.out.find("</html>"), std::string::npos) << "Chromium wrote no document:\n"
                                                          << tail(dom.err);
    for (const std::string& id : sectionIds) {
        EXPECT_NE(dom.out.find("<section class=\"basin\" id=\"" + id + "\""), std::string::npos)
            << id;
    }
    EXPECT_EQ(dom.err.find(":CONSOLE"), std::string::npos) << tail(dom.err);
    EXPECT_EQ(dom.err.find("Uncaught"), std::string::npos) << tail(dom.err);

    const fs::path shot = dir_ / "shot.png";
    const Outcome s = chromium({"--window-size=1000,1400", "--screenshot=" + shot.string()});
    EXPECT_EQ(s.status, 0) << "Chromium could not take the screenshot:\n" << tail(s.err);
    const Picture p = decodePng(shot);
    EXPECT_EQ(p.width, 1000) << "no screenshot at " << shot << ":\n" << tail(s.err);
    EXPECT_EQ(p.height, 1400);
    EXPECT_GT(p.inked, 0.03);  // text, tables and the map, not a white page
    EXPECT_GT(p.colours, 50);  // the figures' colours
    return dom.out;
}

TEST_F(BrowserTest, RendersEveryBasinSectionWithoutConsoleErrors) {
    fs::copy_file(fixture("small.results.json"), dir_ / "run.json");
    ASSERT_EQ(runIn(dir_, figuresProgram(), {"run.json", "--html", "-o", "out"}).status, 0);
    const std::string dom = expectRendered({"basin-W_FORK_CO", "basin-HIDDEN"});
    EXPECT_EQ(dom.find("<script"), std::string::npos);  // the ID line's markup is text
    EXPECT_NE(dom.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
    // Tables of another digest, and a hyetograph of 12 intervals: no notice, no fold.
    EXPECT_EQ(dom.find("class=\"illustrative\""), std::string::npos);
    EXPECT_EQ(dom.find("<details"), std::string::npos);
}

TEST_F(BrowserTest, ShowsTheWarningsBoxAndMarksTheBasin) {
    writeWarnedResults(dir_ / "run.json");
    ASSERT_EQ(runIn(dir_, figuresProgram(), {"run.json", "--html", "-o", "out"}).status, 0);
    const std::string dom = expectRendered({"basin-W_FORK_CO", "basin-HIDDEN"});
    EXPECT_NE(dom.find("<li class=\"warned\"><a href=\"#basin-W_FORK_CO\">"), std::string::npos);
    const std::size_t section = dom.find("<section class=\"basin\" id=\"basin-W_FORK_CO\">");
    const std::size_t box =
        dom.find("<div class=\"warnings\" role=\"note\"><p>2 warnings", section);
    ASSERT_NE(box, std::string::npos);
    EXPECT_LT(box, dom.find("<figure", section));
    // The message's markup stays text.
    EXPECT_NE(dom.find("read as 10000000 &lt;sic&gt;</li>", box), std::string::npos);
}

std::string percentDecoded(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size()) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// The CSV of the example's hyetograph from the results file itself.
std::string expectedCsv(const fs::path& results) {
    const nlohmann::json doc = nlohmann::json::parse(readText(results));
    const nlohmann::json& h = doc["decks"][0]["basins"][0]["hyetograph"];
    std::string csv = "end of interval,minutes from start,depth (in),cumulative (in)\r\n";
    double sum = 0;
    for (std::size_t i = 0; i < h["valuesInches"].size(); ++i) {
        sum += h["valuesInches"][i].get<double>();
        char cumulative[32];
        std::snprintf(cumulative, sizeof cumulative, "%.6f", sum);
        csv += h["times"][i].get<std::string>() + "," + h["minutesFromStart"][i].dump() + "," +
               h["valuesInches"][i].dump() + "," + cumulative + "\r\n";
    }
    return csv;
}

TEST_F(BrowserTest, RendersTheSubbasinTableFigureAndHyetographs) {
    ASSERT_EQ(runDeck(dir_, fixture("watershed.dat"), "run.json").status, 0);
    ASSERT_EQ(runIn(dir_, figuresProgram(), {"run.json", "--html", "-o", "out"}).status, 0);
    const std::string dom = expectRendered({"basin-WHOLE"});
    const std::size_t table = dom.find("<table class=\"subbasins\">");
    ASSERT_NE(table, std::string::npos);
    const std::string rows = dom.substr(table, dom.find("</table>", table) - table);
    for (const char* name : {"WEST", "NORTHE", "SOUTHE"}) {
        EXPECT_NE(rows.find(std::string("<tr><td>") + name + "</td>"), std::string::npos) << name;
        EXPECT_NE(dom.find(std::string("<h4>Subbasin ") + name + "</h4>", table), std::string::npos)
            << name;
    }
    // The figure inline, its panels' ids kept apart from the map's outlines.
    EXPECT_NE(dom.find("<figure class=\"subbasins\">"), std::string::npos);
    EXPECT_NE(dom.find("id=\"WHOLE-subbasins-subbasin-bars-3\""), std::string::npos);
    EXPECT_NE(dom.find("id=\"WHOLE-map-subbasin-3\""), std::string::npos);
}

TEST_F(BrowserTest, SetsTheComputedTotalGridBesideTheMap) {
    ASSERT_EQ(runDeck(dir_, fixture("watershed.dat"), "run.json").status, 0);
    const Outcome r =
        runIn(dir_, figuresProgram(), {"run.json", "--grid-cell", "auto", "--html", "-o", "out"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string dom = expectRendered({"basin-WHOLE"});
    const std::size_t beside = dom.find("<div class=\"beside\">");
    ASSERT_NE(beside, std::string::npos);
    const std::size_t map = dom.find("<figure class=\"map\">", beside);
    const std::size_t grid = dom.find("<figure class=\"grid\">", beside);
    ASSERT_NE(grid, std::string::npos);
    EXPECT_LT(map, grid);
    EXPECT_LT(grid, dom.find("</div>", beside));  // both in the one pair
}

TEST_F(BrowserTest, RendersTheExampleDecksPage) {
    const Outcome kavri = runExampleDeck(dir_, "first.results.json");
    ASSERT_EQ(kavri.status, 0) << kavri.err;
    ASSERT_EQ(runIn(dir_, figuresProgram(), {"first.results.json", "--html", "-o", "out"}).status,
              0);
    const std::string dom = expectRendered({"basin-CREEK"});
    for (const char* figure : {"map", "hyetograph", "dad", "search"}) {
        EXPECT_NE(dom.find(std::string("<figure class=\"") + figure + "\">"), std::string::npos)
            << figure;
    }
    // The shipped tables are named as what they are.
    EXPECT_NE(dom.find("<p class=\"illustrative\">This run used the illustrative tables shipped "
                       "in data/"),
              std::string::npos);
    // The 72 intervals fold away, closed, behind their summary.
    EXPECT_NE(dom.find("<details class=\"table\"><summary>The table of the 72 intervals</summary>"
                       "\n<table class=\"hyetograph\">"),
              std::string::npos);
    // The link saves the hyetograph as CSV, from the page itself.
    std::smatch link;
    ASSERT_TRUE(std::regex_search(dom, link,
                                  std::regex("<a class=\"csv\" download=\"CREEK-hyetograph.csv\" "
                                             "href=\"data:text/csv;charset=utf-8,([^\"]*)\"")));
    EXPECT_EQ(percentDecoded(link[1]), expectedCsv(dir_ / "first.results.json"));
}

}  // namespace
}  // namespace kavri::test
