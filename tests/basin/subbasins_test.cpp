// A watershed of subbasins from a polygon layer: cards whose subbasins
// share their boundaries point for point and keep their areas, run through
// kavri with R=, P= and J=, each subbasin's series read back from the
// database file equal to its punched and its JSON hyetograph.
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <numbers>
#include <set>
#include <sstream>

#include "basin_fixture.h"

namespace kavri::test {
namespace {

constexpr int kColumns = 3, kRows = 2;
constexpr double kLon = -98.8, kLat = 35.0, kWidth = 0.2, kHeight = 0.15;
constexpr int kEdgePoints = 60;

// The boundary between two grid corners, wavy, the same points whichever
// side it is walked from.
PlaneRing edge(int i0, int j0, int i1, int j1) {
    const PlanePoint a{kLon + i0 * kWidth, kLat + j0 * kHeight};
    const PlanePoint b{kLon + i1 * kWidth, kLat + j1 * kHeight};
    const int waves = 1 + (3 * i0 + 5 * j0 + i1 + j1) % 3;
    PlaneRing points;
    for (int k = 0; k < kEdgePoints; ++k) {
        const double t = double(k) / kEdgePoints;
        const double bump = 0.012 * std::sin(waves * std::numbers::pi * t) +
                            0.002 * std::sin(17.0 * std::numbers::pi * t);
        // Perpendicular to the edge.
        const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
        points.push_back({a.x + t * dx - bump * dy / len, a.y + t * dy + bump * dx / len});
    }
    return points;
}

// The edge from corner (i0, j0) to (i1, j1), without its end point, walked
// from its first corner in the lower-left to upper-right order so that both
// neighbours get the same numbers.
PlaneRing walk(int i0, int j0, int i1, int j1) {
    const bool forward = i0 < i1 || j0 < j1;
    PlaneRing points = forward ? edge(i0, j0, i1, j1) : edge(i1, j1, i0, j0);
    if (!forward) {
        points.push_back({kLon + i0 * kWidth, kLat + j0 * kHeight});
        std::reverse(points.begin(), points.end());
        points.pop_back();
    }
    return points;
}

PlaneRing cell(int i, int j) {
    PlaneRing ring;
    for (const PlaneRing& part : {walk(i, j, i + 1, j), walk(i + 1, j, i + 1, j + 1),
                                  walk(i + 1, j + 1, i, j + 1), walk(i, j + 1, i, j)}) {
        ring.insert(ring.end(), part.begin(), part.end());
    }
    return ring;
}

struct CardOutline {
    std::string name;
    PlaneRing points;
};

// The outlines of the cards by their columns: the basin's (BX, BY) first,
// then each subbasin's (SB, SX, SY).
std::vector<CardOutline> cardOutlines(const std::string& deck) {
    std::vector<CardOutline> out(1);
    std::vector<double> xs, ys;
    auto finish = [&] {
        for (std::size_t i = 0; i < xs.size() && i < ys.size(); ++i) {
            out.back().points.push_back({xs[i], ys[i]});
        }
        xs.clear();
        ys.clear();
    };
    std::istringstream in(deck);
    for (std::string card; std::getline(in, card);) {
        const std::string code = card.substr(0, 2);
        if (code == "SB") {
            finish();
            out.push_back({card.substr(2), {}});
        } else if (code == "BX" || code == "BY" || code == "SX" || code == "SY") {
            for (std::size_t at = 2; at < card.size(); at += at == 2 ? 6 : 8) {
                (code[1] == 'X' ? xs : ys).push_back(std::stod(card.substr(at, at == 2 ? 6 : 8)));
            }
        }
    }
    finish();
    return out;
}

// The 72 values after the units line of "rbxmnt print".
std::vector<double> printedValues(const std::string& text) {
    std::vector<double> values;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("units", 0) == 0) {
            continue;
        }
        values.push_back(std::stod(line.substr(line.rfind(' ') + 1)));
    }
    return values;
}

// The punched hyetographs by their heading's name: PI cards, F6.3 then 9F8.3.
std::map<std::string, std::vector<double>> punched(const std::string& text) {
    std::map<std::string, std::vector<double>> out;
    std::string name;
    std::istringstream in(text);
    for (std::string card; std::getline(in, card);) {
        if (card.rfind("PI", 0) != 0) {
            name = card.substr(0, 8);
            name.erase(0, name.find_first_not_of(' '));
            name.erase(name.find_last_not_of(' ') + 1);
            continue;
        }
        for (std::size_t at = 2; at < card.size(); at += at == 2 ? 6 : 8) {
            out[name].push_back(std::stod(card.substr(at, at == 2 ? 6 : 8)));
        }
    }
    return out;
}

class SubbasinsTest : public BasinTest {};

TEST_F(SubbasinsTest, AWatershedOfSubbasinsFromALayerToEachSubbasinsSeries) {
    std::vector<TestFeature> features;
    std::vector<double> areas;
    const char* names[kColumns * kRows] = {"WEST", "MIDDLE", "EAST", "NWEST", "NMID", "NEAST"};
    for (int j = 0; j < kRows; ++j) {
        for (int i = 0; i < kColumns; ++i) {
            const PlaneRing ring = cell(i, j);
            features.push_back({names[j * kColumns + i], {ring}, {}});
            areas.push_back(geodesicSquareMiles(ring));
        }
    }
    writeLayer("subbasins.shp", "ESRI Shapefile", 4326, features);
    write("keep.txt", "kept\n");

    const Outcome cards =
        basin("cards --subbasins subbasins.shp --subbasin-name NAME --name WSHED -o wshed.dat");
    ASSERT_EQ(cards.status, 0) << cards.err;
    EXPECT_EQ(cards.err.find("warning"), std::string::npos) << cards.err;
    const std::string deck = text("wshed.dat");
    const std::vector<CardOutline> outlines = cardOutlines(deck);
    ASSERT_EQ(outlines.size(), 1u + features.size());

    // Each outline at most 100 points, counter-clockwise, with its area.
    double sum = 0.0;
    for (std::size_t s = 1; s < outlines.size(); ++s) {
        SCOPED_TRACE(outlines[s].name);
        EXPECT_EQ(outlines[s].name, names[s - 1]);
        EXPECT_GT(features[s - 1].rings.front().size(), 100u);
        EXPECT_LE(outlines[s].points.size(), 100u);
        const double area = basin::signedArea(outlines[s].points);
        EXPECT_NEAR(area / areas[s - 1], 1.0, 0.002);
        sum += area;
    }
    EXPECT_LE(outlines[0].points.size(), 100u);
    double total = 0.0;
    for (double a : areas) total += a;
    EXPECT_NEAR(basin::signedArea(outlines[0].points) / total, 1.0, 0.002);
    // No gap nor sliver: every edge of a subbasin is walked the other way
    // by exactly one neighbour or, on the outside, by the watershed.
    using Key = std::pair<std::pair<double, double>, std::pair<double, double>>;
    std::map<Key, int> edges;
    auto edgesOf = [&](const PlaneRing& ring, bool reversed) {
        for (std::size_t k = 0; k < ring.size(); ++k) {
            const PlanePoint& a = ring[k];
            const PlanePoint& b = ring[(k + 1) % ring.size()];
            ++edges[reversed ? Key{{b.x, b.y}, {a.x, a.y}} : Key{{a.x, a.y}, {b.x, b.y}}];
        }
    };
    for (std::size_t s = 1; s < outlines.size(); ++s) {
        edgesOf(outlines[s].points, false);
    }
    edgesOf(outlines[0].points, true);  // the outside sees the watershed clockwise
    for (const auto& [key, count] : edges) {
        Key back{key.second, key.first};
        EXPECT_EQ(count, 1);
        EXPECT_EQ(edges.count(back), 1u) << key.first.first << " " << key.first.second;
    }
    EXPECT_NEAR(sum, basin::signedArea(outlines[0].points), 1e-9 * sum);

    // Through kavri as a user runs it.
    const std::string storm = exampleCards({"HP", "SA", "ST", "PU"});
    write("deck.dat", deck + storm + "ZW  A=RIVER,F=SUBBASINS\nZZ\n");
    std::filesystem::copy_file(KAVRI_SOURCE_DIR "/data/KAVRIT.DAT", path("KAVRIT.DAT"));
    const Outcome run = kavri("I=deck.dat O=report.txt P=punch.txt R=storms.rbx J=results.json");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.find("warning"), std::string::npos) << run.err;
    EXPECT_EQ(text("keep.txt"), "kept\n");

    const nlohmann::json results = nlohmann::json::parse(text("results.json"));
    const nlohmann::json& subs = results["decks"][0]["basins"][0]["subbasins"];
    ASSERT_EQ(subs.size(), features.size());
    const auto cardsPunched = punched(text("punch.txt"));
    for (std::size_t s = 0; s < subs.size(); ++s) {
        SCOPED_TRACE(names[s]);
        const std::vector<double> json = subs[s]["hyetograph"]["valuesInches"];
        ASSERT_EQ(json.size(), 72u);
        const Outcome print = runRbxmnt("print STORMS.RBX \"/RIVER/" + std::string(names[s]) +
                                        "/PRECIP-INC/01JAN1999/1HOUR/SUBBASINS/\"");
        ASSERT_EQ(print.status, 0) << print.err;
        const std::vector<double> stored = printedValues(print.out);
        ASSERT_EQ(stored.size(), 72u);
        ASSERT_EQ(cardsPunched.count(names[s]), 1u);
        const std::vector<double>& cardValues = cardsPunched.at(names[s]);
        ASSERT_EQ(cardValues.size(), 72u);
        for (std::size_t k = 0; k < 72; ++k) {
            EXPECT_NEAR(stored[k], json[k], 5e-6 * std::fabs(json[k]) + 1e-9) << k;
            EXPECT_NEAR(cardValues[k], json[k], 0.0005 + 1e-9) << k;
        }
    }

    // The figures draw every subbasin on the map and in its own panel; the
    // isohyets command gives each a feature of the subbasins layer.
    const Outcome figures = runFigures("results.json -o figures --format svg");
    ASSERT_EQ(figures.status, 0) << figures.err;
    const std::string map = text("figures/WSHED-map.svg");
    const std::string panels = text("figures/WSHED-subbasins.svg");
    for (const char* name : names) {
        EXPECT_NE(map.find(std::string(">") + name), std::string::npos) << name;
        EXPECT_NE(panels.find(name), std::string::npos) << name;
    }
    const Outcome layers = basin("isohyets results.json -o storms.gpkg");
    ASSERT_EQ(layers.status, 0) << layers.err;
    EXPECT_EQ(featureCount(path("storms.gpkg").string(), "subbasins"),
              static_cast<long long>(features.size()));
    EXPECT_EQ(text("keep.txt"), "kept\n");
}

}  // namespace
}  // namespace kavri::test

namespace kavri::test {
namespace {

TEST_F(SubbasinsTest, AGivenWatershedAndSubbasinLayersThatCannotBeUsed) {
    // Two halves of a square of 0.2 degrees, and the square as the watershed.
    const PlaneRing west = {{-98.6, 35.1}, {-98.5, 35.1}, {-98.5, 35.3}, {-98.6, 35.3}};
    const PlaneRing east = {{-98.5, 35.1}, {-98.4, 35.1}, {-98.4, 35.3}, {-98.5, 35.3}};
    const PlaneRing whole = {{-98.6, 35.1}, {-98.4, 35.1}, {-98.4, 35.3}, {-98.6, 35.3}};
    writeLayer("halves.shp", "ESRI Shapefile", 4326,
               {{"NORTHWEST1", {west}, {}}, {"NORTHWEST2", {east}, {}}});
    writeLayer("named.shp", "ESRI Shapefile", 4326, {{"W", {west}, {}}, {"E", {east}, {}}});
    writeLayer("whole.shp", "ESRI Shapefile", 4326, {{"Whole", {whole}, {}}});
    std::vector<TestFeature> many;
    for (int k = 0; k < 51; ++k) {
        const double x = -98.6 + 0.01 * k;
        many.push_back({"S" + std::to_string(k),
                        {{{x, 35.1}, {x + 0.01, 35.1}, {x + 0.01, 35.2}, {x, 35.2}}},
                        {}});
    }
    writeLayer("many.shp", "ESRI Shapefile", 4326, many);

    const Outcome given = basin("cards whole.shp --subbasins named.shp");
    ASSERT_EQ(given.status, 0) << given.err;
    EXPECT_NE(given.out.find("\nBNWhole\n"), std::string::npos) << given.out;
    const std::vector<CardOutline> outlines = cardOutlines(given.out);
    ASSERT_EQ(outlines.size(), 3u);
    EXPECT_EQ(outlines[1].name, "W");
    EXPECT_EQ(outlines[2].name, "E");
    EXPECT_NEAR(basin::signedArea(outlines[1].points) + basin::signedArea(outlines[2].points),
                basin::signedArea(outlines[0].points),
                0.002 * basin::signedArea(outlines[0].points));

    expectRefusals(
        "cards",
        {
            {"--subbasins halves.shp", 1,
             "two subbasins are named NORTHW on the cards; give names that differ in their first "
             "6"},
            {"--subbasins named.shp --subbasin-name NOPE", 1, "layer named: no field NOPE"},
            {"--subbasins many.shp", 1, "51 subbasins; a basin takes at most 50"},
            {"whole.shp --subbasin-name NAME", 2, "need --subbasins LAYER"},
            {"--subbasins missing.shp", 1, "missing.shp: cannot be read as a GIS layer"},
        });
}

}  // namespace
}  // namespace kavri::test
