// The isohyet layers from a results file written by hand to the agreed
// shape: two basins of layers in different coordinate systems, one basin
// that was not computed, keys the reader does not know.
#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "basin_fixture.h"

namespace kavri::test {
namespace {

using nlohmann::json;

const char* const kLabels = "ABCDEFGHIJKLMNOPQRS";
const double kAreas[] = {10,   25,   50,   100,  175,   300,   450,   700,   1000, 1500,
                         2150, 3000, 4500, 6500, 10000, 15000, 25000, 40000, 60000};

json isohyet(const std::string& label, double area) {
    // An ellipse's area is pi times its two semi-axes; with the major one 2.5 times the minor,
    // area = 2.5 pi b². For 1000 square miles b is about 11.28 miles and the major semi-axis about
    // 28.2.
    const double b = std::sqrt(area / (2.5 * 3.14159));
    // Capping the area in the basin at 400 gives the larger isohyets a value unlike their full
    // area. All 12 depths are 1.5, which the test reads back from the twelfth depth field, and
    // addedKey stands for a key the reader must pass over.
    return {{"label", label},
            {"areaSquareMiles", area},
            {"semiMajorMiles", 2.5 * b},
            {"semiMinorMiles", b},
            {"areaInBasinSquareMiles", std::min(area, 400.0)},
            {"depthsInches", json(std::vector<double>(12, 1.5))},
            {"addedKey", "passed over"}};
}

// A computed basin from the cards of a deck: its comment cards, its
// boundary, and a storm of 1000 square miles at the boundary's centroid.
json computedBasin(const std::string& cards, double orientation) {
    json comments = json::array();
    std::istringstream in(cards);
    int line = 0;
    for (std::string card; std::getline(in, card);) {
        // A comment card does not advance the count, so its line is the number of other cards
        // ahead of it: 0 for one at the top, and the same number for several in a row.
        if (card.rfind("**", 0) == 0) {
            comments.push_back({{"line", line}, {"text", card}});
        } else {
            ++line;
        }
    }
    const PlaneRing boundary = cardBoundary(cards);
    json points = json::array();
    for (const PlanePoint& p : boundary) {
        points.push_back({p.x, p.y});
    }
    // The one centroid serves as the boundary's centroid and as the storm's centre, so the storm
    // layers must come out round the middle of the outline.
    const PlanePoint c = basin::centroid(boundary);
    json isohyets = json::array();
    for (int i = 0; i < 19; ++i) {
        isohyets.push_back(isohyet(std::string(1, kLabels[i]), kAreas[i]));
    }
    // The search begins with a newline, so the BN card must be present and cannot be the deck's
    // first line. Adding 3 steps over the newline and the two letters to the name itself.
    std::string name = cards.substr(cards.find("\nBN") + 3);
    // Two blanks are put ahead of the name, yet the test later asks for plain West, in a filter
    // and with --basin; both work only if the blanks are dropped on reading.
    name = "  " + name.substr(0, name.find('\n'));
    return {{"name", name},
            {"computed", true},
            {"comments", comments},
            {"areaSquareMiles", basin::signedArea(boundary)},
            {"boundary",
             {{"pointsMapUnits", points},
              {"scaleMilesPerMapUnit", 1.0},
              {"centroidMapUnits", {c.x, c.y}}}},
            {"storm",
             {{"areaSquareMiles", 1000},
              {"orientationDegrees", orientation},
              {"centreMapUnits", {c.x, c.y}},
              {"peakPeriods", 3},
              {"isohyets", isohyets},
              {"stormAreaIsohyet", "I"},
              {"stormAreaRow", isohyet("+", 1000)},
              {"averageDepthsInches", json(std::vector<double>(12, 1.0))},
              {"peakSumInches", 3.0}}}};
}

TEST_F(BasinTest, IsohyetLayersFromAResultsFileOfTheAgreedShape) {
    // East is stored in degrees and West in UTM metres, so no layer system fits both basins and
    // the output has to settle on a common one.
    writeLayer("east.shp", "ESRI Shapefile", 4326,
               {{"East", {wavyOutline(-98.5, 35.2, 2000)}, {}}});
    writeLayer("west.gpkg", "GPKG", 32614,
               {{"West", {transformed(wavyOutline(-99.5, 35.2, 2000), 4326, 32614)}, {}}});
    // The decks come from the cards command itself, so the comment cards copied into the results
    // carry the georeference as the program writes it.
    ASSERT_EQ(basin("cards east.shp -o east.dat").status, 0);
    ASSERT_EQ(basin("cards west.gpkg -o west.dat").status, 0);
    // A brace list becomes a JSON object only when each element is a pair starting with a string;
    // the lists of decks and of basins therefore become arrays. IDLE has a null storm, which the
    // reader must not look into.
    const json results = {
        {"format", "kavri-results"},
        {"formatVersion", 1},
        {"program", {{"name", "kavri"}, {"version", "0.1"}}},
        {"decks",
         {{{"number", 1},
           {"basins",
            {computedBasin(text("east.dat"), 200.0),
             {{"name", "IDLE"}, {"computed", false}, {"storm", nullptr}}}}},
          {{"number", 2}, {"basins", {computedBasin(text("west.dat"), 270.0)}}}}}};
    write("results.json", results.dump(2));

    const Outcome run = basin("isohyets results.json -o storms.gpkg");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("basin IDLE (deck 1) was not computed; left out"), std::string::npos);
    EXPECT_NE(run.err.find("different coordinate systems; the layers are written in WGS 84"),
              std::string::npos)
        << run.err;
    // The count is 2 times 19: IDLE adds nothing, and neither do the two + rows.
    EXPECT_NE(run.err.find("38 isohyets of 2 basins"), std::string::npos) << run.err;

    GDALDataset* data = GDALDataset::Open(path("storms.gpkg").c_str(), GDAL_OF_VECTOR);
    ASSERT_NE(data, nullptr);
    OGRLayer* layer = data->GetLayerByName("isohyets");
    ASSERT_NE(layer, nullptr);
    OGRSpatialReference wgs84;
    wgs84.importFromEPSG(4326);
    EXPECT_TRUE(layer->GetSpatialRef()->IsSame(&wgs84, kIgnoreAxes));
    int stormAreas = 0;
    while (OGRFeature* f = layer->GetNextFeature()) {
        // GetNextFeature hands the feature over to the caller, so it is owned here and freed at
        // the end of each turn.
        std::unique_ptr<OGRFeature> feature(f);
        PlaneRing ring;
        for (const OGRPoint& p : *feature->GetGeometryRef()->toPolygon()->getExteriorRing()) {
            ring.push_back({p.getX(), p.getY()});
        }
        // A polygon ring in GDAL repeats its first point at the end, while the rings in these
        // tests are left open.
        ring.pop_back();
        // The area on the ellipsoid is compared with the stated one as a ratio, so half a percent
        // is allowed alike at 10 and at 60000 square miles. A wrong scale, axis or transformation
        // would show here.
        EXPECT_NEAR(geodesicSquareMiles(ring) / feature->GetFieldAsDouble("area_sq_mi"), 1.0, 0.005)
            << feature->GetFieldAsString("basin") << " " << feature->GetFieldAsString("label");
        EXPECT_DOUBLE_EQ(feature->GetFieldAsDouble("depth_12_in"), 1.5);
        // The field is 1 on the storm area's isohyet and 0 elsewhere, so the sum counts the marked
        // features.
        stormAreas += feature->GetFieldAsInteger("storm_area");
    }
    // I of each basin: the storm's own row, of I's area, is no feature of its own.
    EXPECT_EQ(stormAreas, 2);
    OGRLayer* centres = data->GetLayerByName("storm_centre");
    ASSERT_NE(centres, nullptr);
    EXPECT_EQ(centres->GetFeatureCount(), 2);
    centres->SetAttributeFilter("basin = 'West'");
    std::unique_ptr<OGRFeature> west(centres->GetNextFeature());
    ASSERT_TRUE(west);
    EXPECT_EQ(west->GetFieldAsInteger("deck"), 2);
    EXPECT_DOUBLE_EQ(west->GetFieldAsDouble("orientation_deg"), 270.0);
    const OGRPoint* centre = west->GetGeometryRef()->toPoint();
    // The results hold the centre in map units only. Getting back to the longitude and latitude
    // the outline was drawn round shows that the georeference was applied in the right direction.
    EXPECT_NEAR(centre->getX(), -99.5, 0.01);
    EXPECT_NEAR(centre->getY(), 35.2, 0.01);
    GDALClose(data);

    // One basin by its name: in its own layer's coordinate system.
    ASSERT_EQ(basin("isohyets results.json --basin West -o west-storm.gpkg").status, 0);
    // With a single basin there is no clash of systems, so the outline must come back in West's
    // UTM zone and not in WGS 84, with 19 isohyets in place of 38.
    data = GDALDataset::Open(path("west-storm.gpkg").c_str(), GDAL_OF_VECTOR);
    ASSERT_NE(data, nullptr);
    OGRSpatialReference utm;
    utm.importFromEPSG(32614);
    EXPECT_TRUE(data->GetLayerByName("basin_outline")->GetSpatialRef()->IsSame(&utm, kIgnoreAxes));
    EXPECT_EQ(data->GetLayerByName("isohyets")->GetFeatureCount(), 19);
    GDALClose(data);
}

}  // namespace
}  // namespace kavri::test
