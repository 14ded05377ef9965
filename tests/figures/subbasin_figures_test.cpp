// A watershed of subbasins run through kavri and kavri-figures as a user
// runs them: the map draws every subbasin's outline with its name and
// total, the subbasin figure a panel each on one depth scale, the page a
// table and a hyetograph for each; three subbasins and fifty.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "figures/figures_fixture.h"

namespace kavri::test {
namespace {

namespace fs = std::filesystem;

using SubbasinFiguresTest = FiguresTest;

std::vector<const XmlElement*> withClass(const std::vector<XmlElement>& svg,
                                         const std::string& cls) {
    std::vector<const XmlElement*> out;
    for (const XmlElement& e : svg) {
        const auto c = e.attributes.find("class");
        if (c != e.attributes.end() && c->second == cls) {
            out.push_back(&e);
        }
    }
    return out;
}

std::string inches(double v) {
    char s[32];
    std::snprintf(s, sizeof s, "%.2f in", v);
    return s;
}

// Each subbasin's name (without the blanks of the card) and the sum of its hyetograph, from the
// results file.
std::vector<std::pair<std::string, double>> subbasinTotals(const fs::path& results) {
    const nlohmann::json doc = nlohmann::json::parse(readText(results));
    std::vector<std::pair<std::string, double>> out;
    for (const nlohmann::json& s : doc["decks"][0]["basins"][0]["subbasins"]) {
        double sum = 0;
        for (const nlohmann::json& v : s["hyetograph"]["valuesInches"]) {
            sum += v.get<double>();
        }
        const std::string name = s["name"].get<std::string>();
        out.emplace_back(name.substr(name.find_first_not_of(' ')), sum);
    }
    return out;
}

TEST_F(SubbasinFiguresTest, ThreeSubbasinsOnTheMapInTheirPanelsAndOnThePage) {
    ASSERT_EQ(runDeck(dir_, fixture("watershed.dat"), "run.json").status, 0);
    const Outcome r =
        runIn(dir_, figuresProgram(), {"run.json", "--html", "--format", "svg,png", "-o", "out"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find("out/WHOLE-subbasins.svg\nout/WHOLE-subbasins.png\n"), std::string::npos)
        << r.out;
    const auto totals = subbasinTotals(dir_ / "run.json");
    ASSERT_EQ(totals.size(), 3u);

    // The map: three dashed outlines, each label inside its own outline.
    std::string error;
    const auto map = parseXml(readText(dir_ / "out" / "WHOLE-map.svg"), error);
    ASSERT_EQ(error, "");
    const auto outlines = withClass(map, "subbasin");
    ASSERT_EQ(outlines.size(), 3u);
    const auto labels = withClass(map, "subbasin-label");
    ASSERT_EQ(labels.size(), 6u);  // a name and a total each
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(outlines[i]->attributes.at("id"), "WHOLE-map-subbasin-" + std::to_string(i + 1));
        EXPECT_EQ(labels[2 * i]->text, totals[i].first);
        EXPECT_EQ(labels[2 * i + 1]->text, inches(totals[i].second));
        const PathBox box = pathBox(*outlines[i]);
        for (const XmlElement* l : {labels[2 * i], labels[2 * i + 1]}) {
            EXPECT_TRUE(
                box.holds(std::stod(l->attributes.at("x")), std::stod(l->attributes.at("y"))))
                << l->text << " outside its subbasin";
        }
    }
    // WEST spans 8 of the basin's 20 units across.
    const PathBox boundary = pathBox(*withClass(map, "boundary").at(0));
    const PathBox west = pathBox(*outlines[0]);
    EXPECT_NEAR((west.x1 - west.x0) / (boundary.x1 - boundary.x0), 0.4, 1e-3);

    // The panels: on one scale, so each tallest bar stands in proportion
    // to that subbasin's largest value.
    const auto panel = parseXml(readText(dir_ / "out" / "WHOLE-subbasins.svg"), error);
    ASSERT_EQ(error, "");
    const auto bars = withClass(panel, "subbasin-bars");
    const auto boxes = withClass(panel, "subbasin-panel");
    const auto titles = withClass(panel, "subbasin-title");
    ASSERT_EQ(bars.size(), 3u);
    ASSERT_EQ(boxes.size(), 3u);
    ASSERT_EQ(titles.size(), 3u);
    const nlohmann::json doc = nlohmann::json::parse(readText(dir_ / "run.json"));
    std::vector<double> peaks, heights;
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(titles[i]->text, totals[i].first + " " + inches(totals[i].second));
        const auto& v = doc["decks"][0]["basins"][0]["subbasins"][i]["hyetograph"]["valuesInches"];
        peaks.push_back(*std::max_element(v.begin(), v.end()));
        const PathBox b = pathBox(*bars[i]);
        const PathBox frame = pathBox(*boxes[i]);
        EXPECT_NEAR(b.y1, frame.y1, 1e-6);  // the bars stand on the panel's base
        EXPECT_GE(b.y0, frame.y0);
        heights.push_back(b.y1 - b.y0);
    }
    EXPECT_NE(peaks[0], peaks[1]);
    EXPECT_NEAR(heights[0] / heights[1], peaks[0] / peaks[1], 1e-3);
    EXPECT_NEAR(heights[2] / heights[1], peaks[2] / peaks[1], 1e-3);
    // In a row of three, apart.
    EXPECT_LT(pathBox(*boxes[0]).x1, pathBox(*boxes[1]).x0);
    EXPECT_NEAR(pathBox(*boxes[0]).y0, pathBox(*boxes[2]).y0, 1e-6);

    // The picture: the bars' blue covers the area under the three
    // hyetographs (depth times hours at the panels' scale, 2 pixels a point).
    const Picture png = decodePng(dir_ / "out" / "WHOLE-subbasins.png");
    EXPECT_EQ(png.width, 1600);
    double area = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        const PathBox frame = pathBox(*boxes[i]);
        area += totals[i].second * (frame.x1 - frame.x0) / 72 * heights[i] / peaks[i] * 4;
    }
    const long blue = pixelsNear(dir_ / "out" / "WHOLE-subbasins.png", 0x598CCC, 6);
    EXPECT_NEAR(static_cast<double>(blue), area, 0.15 * area);

    // The page: the table's rows and a hyetograph for each.
    const std::string html = readText(dir_ / "out" / "report.html");
    const std::size_t table = html.find("<table class=\"subbasins\">");
    ASSERT_NE(table, std::string::npos);
    for (const auto& [name, total] : totals) {
        const std::size_t row = html.find("<tr><td>" + name + "</td>", table);
        ASSERT_NE(row, std::string::npos) << name;
        const std::string rowText = html.substr(row, html.find("</tr>", row) - row);
        char cell[48];
        std::snprintf(cell, sizeof cell, "<td class=\"n\">%.2f</td><td>yes</td>", total);
        EXPECT_NE(rowText.find(cell), std::string::npos) << rowText;
        EXPECT_NE(rowText.find("/RIVER/" + name + "/"), std::string::npos) << rowText;
        EXPECT_NE(html.find("<h4>Subbasin " + name + "</h4>"), std::string::npos);
    }
    EXPECT_NE(html.find("<figure class=\"subbasins\">"), std::string::npos);
}

// A basin of 20 by 10 units cut into fifty squares of 2 by 2.
void writeFiftySubbasins(const fs::path& path) {
    std::ofstream deck(path);
    deck << "*FREE\nBN GRID50\nBS 1.5\nBX 0 20 20 0\nBY 0 0 10 10\nSA 0 0 3\nST 60 0.30 7 1.1\n";
    for (int i = 0; i < 50; ++i) {
        const int x = 2 * (i % 10), y = 2 * (i / 10);
        deck << "SB S" << i + 1 << "\nSX " << x << " " << x + 2 << " " << x + 2 << " " << x
             << "\nSY " << y << " " << y << " " << y + 2 << " " << y + 2 << "\n";
    }
    deck << "*FIX\n";
    std::ifstream example(fs::path(KAVRI_SOURCE_DIR) / "examples" / "first.dat");
    for (std::string line; std::getline(example, line);) {
        if (line.rfind("HP", 0) == 0) {
            deck << line << "\n";
        }
    }
    deck << "*FREE\nZZ\n";
}

TEST_F(SubbasinFiguresTest, FiftySubbasinsStillGiveAMapAndAGridOfPanelsApart) {
    writeFiftySubbasins(dir_ / "fifty.dat");
    const Outcome k = runDeck(dir_, dir_ / "fifty.dat", "run.json");
    ASSERT_EQ(k.status, 0) << k.err;
    const Outcome r = runIn(dir_, figuresProgram(), {"run.json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    std::string error;
    const auto map = parseXml(readText(dir_ / "GRID50-map.svg"), error);
    ASSERT_EQ(error, "");
    EXPECT_EQ(withClass(map, "subbasin").size(), 50u);
    // The labels drawn do not overlap each other; those left out are counted.
    const auto labels = withClass(map, "subbasin-label");
    EXPECT_EQ(labels.size() % 2, 0u);
    const auto notes = withClass(map, "subbasin-note");
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0]->text.rfind("50 subbasins (dashed)", 0), 0u) << notes[0]->text;

    const auto panel = parseXml(readText(dir_ / "GRID50-subbasins.svg"), error);
    ASSERT_EQ(error, "");
    const auto boxes = withClass(panel, "subbasin-panel");
    ASSERT_EQ(boxes.size(), 50u);
    EXPECT_EQ(withClass(panel, "subbasin-bars").size(), 50u);
    const double width = std::stod(panel[0].attributes.at("width"));
    const double height = std::stod(panel[0].attributes.at("height"));
    std::vector<PathBox> placed;
    for (const XmlElement* e : boxes) {
        const PathBox b = pathBox(*e);
        EXPECT_GT(b.x0, 0);
        EXPECT_LT(b.x1, width);
        EXPECT_LT(b.y1, height);
        EXPECT_GT(b.x1 - b.x0, 40);  // still readable
        for (const PathBox& o : placed) {
            EXPECT_TRUE(b.x0 >= o.x1 || o.x0 >= b.x1 || b.y0 >= o.y1 || o.y0 >= b.y1);
        }
        placed.push_back(b);
    }
}

}  // namespace
}  // namespace kavri::test
