// Every basin of a deck put together from the cards of kavri-basin gets its
// own storm centre inside it: at its centroid, at a point inside when the
// centroid is not, or where the user placed it on a map.
#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>
#include <regex>
#include <sstream>

#include "basin_fixture.h"

namespace kavri::test {
namespace {

// The storm cards of examples/first.dat, without its ZZ card.
std::string stormCards() {
    return exampleCards({"HP", "SA", "ST"});
}

// A horseshoe open to the east: its centroid lies in the gap.
PlaneRing horseshoe(double lon, double lat) {
    PlaneRing ring;
    for (int k = 0; k <= 60; ++k) {
        const double t = (40.0 + 280.0 * k / 60.0) * std::numbers::pi / 180.0;
        ring.push_back({lon + 0.3 * std::cos(t), lat + 0.3 * std::sin(t)});
    }
    for (int k = 60; k >= 0; --k) {
        const double t = (40.0 + 280.0 * k / 60.0) * std::numbers::pi / 180.0;
        ring.push_back({lon + 0.15 * std::cos(t), lat + 0.15 * std::sin(t)});
    }
    return ring;
}

// Even-odd rule; a point on an edge counts as inside.
bool inside(const PlaneRing& ring, const PlanePoint& p) {
    bool in = false;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const PlanePoint& a = ring[i];
        const PlanePoint& b = ring[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            in = !in;
        }
    }
    return in;
}

// The "X =" and "Y =" values of the report lines that start with `lead`.
std::vector<std::pair<double, double>> reportPoints(const std::string& report,
                                                    const std::string& lead) {
    const std::regex line(lead + R"(,\s+X =\s*(-?[0-9.]+),\s+Y =\s*(-?[0-9.]+))");
    std::vector<std::pair<double, double>> out;
    for (auto it = std::sregex_iterator(report.begin(), report.end(), line);
         it != std::sregex_iterator(); ++it) {
        out.emplace_back(std::stod((*it)[1]), std::stod((*it)[2]));
    }
    return out;
}

class StormCentreTest : public BasinTest {
  protected:
    void SetUp() override {
        BasinTest::SetUp();
        writeLayer("basins.shp", "ESRI Shapefile", 4326,
                   {{"Creek", {wavyOutline(-98.5, 35.2, 400)}, {}},
                    {"Fork", {wavyOutline(-96.0, 36.0, 300)}, {}},
                    {"Shoe", {horseshoe(-97.0, 34.0)}, {}}});
        std::filesystem::copy_file(KAVRI_SOURCE_DIR "/data/KAVRIT.DAT", path("KAVRIT.DAT"));
    }
};

TEST_F(StormCentreTest, EveryBasinOfASeveralBasinDeckHasItsCentreInside) {
    std::string deck;
    for (const std::string name : {"Creek", "Fork", "Shoe"}) {
        const Outcome cards =
            basin("cards basins.shp --where \"NAME='" + name + "'\" -o " + name + ".dat");
        ASSERT_EQ(cards.status, 0) << cards.err;
        EXPECT_EQ(cards.err.find("warning"), std::string::npos) << cards.err;
        EXPECT_EQ(cards.err.find("lies outside it") != std::string::npos, name == "Shoe")
            << cards.err;
        deck += text(name + ".dat") + stormCards();
    }
    write("deck.dat", deck + "ZZ\n");
    write("keep.txt", "kept\n");
    const Outcome run = kavri("I=deck.dat O=report.txt J=results.json");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.find("warning"), std::string::npos) << run.err;
    EXPECT_EQ(text("keep.txt"), "kept\n");

    // The report shows each storm centre where the basin's centroid is,
    // but for the horseshoe, whose centroid lies in its gap.
    const std::string report = text("report.txt");
    const auto centroids = reportPoints(report, "BASIN CENTROID COORDINATES");
    const auto centres = reportPoints(report, "STORM CENTER COORDINATES");
    ASSERT_EQ(centroids.size(), 3u);
    ASSERT_EQ(centres.size(), 3u);
    EXPECT_EQ(centres[0], centroids[0]);
    EXPECT_EQ(centres[1], centroids[1]);
    EXPECT_NE(centres[2], centroids[2]);

    const nlohmann::json results = nlohmann::json::parse(text("results.json"));
    const auto& basins = results["decks"][0]["basins"];
    ASSERT_EQ(basins.size(), 3u);
    for (const auto& b : basins) {
        PlaneRing ring;
        for (const auto& p : b["boundary"]["pointsMapUnits"]) {
            ring.push_back({p[0].get<double>(), p[1].get<double>()});
        }
        const PlanePoint centre{b["storm"]["centreMapUnits"][0].get<double>(),
                                b["storm"]["centreMapUnits"][1].get<double>()};
        EXPECT_TRUE(inside(ring, centre)) << b["name"];
        // Well inside: a mile from the outline at least.
        EXPECT_GT(farthestFrom({centre}, ring), 1.0) << b["name"];
    }
}

// The storm centre in the plane of the cards, back in longitude and
// latitude through the layers of kavri-basin isohyets.
PlanePoint centreOnTheEarth(const std::filesystem::path& geojson) {
    std::unique_ptr<GDALDataset, void (*)(GDALDataset*)> data(
        GDALDataset::Open(geojson.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY),
        [](GDALDataset* d) { GDALClose(d); });
    if (!data) {
        return {NAN, NAN};
    }
    OGRLayer* layer = data->GetLayer(0);
    for (auto& feature : *layer) {
        if (std::string(feature->GetFieldAsString("kind")) == "storm_centre") {
            const OGRPoint* p = feature->GetGeometryRef()->toPoint();
            return {p->getX(), p->getY()};
        }
    }
    return {NAN, NAN};
}

TEST_F(StormCentreTest, ACentreChosenOnTheMapInDegreesOrInTheLayersCoordinates) {
    const PlanePoint chosen{-98.42, 35.23};
    writeLayer("utm.gpkg", "GPKG", 32614,
               {{"Creek", {transformed(wavyOutline(-98.5, 35.2, 400), 4326, 32614)}, {}}});
    const PlanePoint utm = transformed({chosen}, 4326, 32614).front();
    std::ostringstream xy;
    xy.precision(10);
    xy << utm.x << "," << utm.y;
    const std::vector<std::string> runs = {
        "cards basins.shp --where \"NAME='Creek'\" --centre -98.42,35.23",
        "cards utm.gpkg --centre=-98.42,35.23", "cards utm.gpkg --centre-xy " + xy.str()};
    for (const std::string& args : runs) {
        const Outcome cards = basin(args + " -o creek.dat");
        ASSERT_EQ(cards.status, 0) << args << "\n" << cards.err;
        EXPECT_EQ(cards.err.find("warning"), std::string::npos) << cards.err;
        const std::string deck = text("creek.dat");
        const std::size_t sc = deck.find("\nSC");
        ASSERT_NE(sc, std::string::npos) << deck;
        EXPECT_EQ(deck.find("\nSC", sc + 1), std::string::npos) << "one SC card";
        write("deck.dat", deck + stormCards() + "ZZ\n");
        ASSERT_EQ(kavri("I=deck.dat O=report.txt J=results.json").status, 0);
        std::filesystem::remove(path("storm.geojson"));
        const Outcome layers = basin("isohyets results.json -o storm.geojson");
        ASSERT_EQ(layers.status, 0) << layers.err;
        const PlanePoint back = centreOnTheEarth(path("storm.geojson"));
        // Within 0.001 mile, the cards' decimals: some 2e-5 degrees.
        EXPECT_NEAR(back.x, chosen.x, 3e-5) << args;
        EXPECT_NEAR(back.y, chosen.y, 3e-5) << args;
        std::filesystem::remove(path("creek.dat"));
    }

    // Outside the basin: written as asked, with a warning.
    const Outcome far = basin("cards utm.gpkg --centre -97.0,35.2");
    EXPECT_EQ(far.status, 0) << far.err;
    EXPECT_NE(far.err.find("warning: basin Creek: the storm centre given"), std::string::npos)
        << far.err;
    EXPECT_NE(far.out.find("\nSC"), std::string::npos);
}

TEST_F(StormCentreTest, CentresThatCannotBeUsed) {
    expectRefusals(
        "cards basins.shp --where \"NAME='Creek'\"",
        {
            {"--centre -98.4", 2, "--centre must be two numbers with a comma between them"},
            {"--centre -98.4,north", 2, "not '-98.4,north'"},
            {"--centre -98.4,35.2 --centre-xy 1,2", 2, "more than one storm centre given"},
            // The far side of the earth has no place in the basin's plane.
            {"--centre 81.5,-35.2", 1, "the point (81.5, -35.2) of EPSG:4326 (WGS 84) cannot be"},
        });
}

}  // namespace
}  // namespace kavri::test
