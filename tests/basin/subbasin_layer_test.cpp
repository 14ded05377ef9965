// The subbasins layer of kavri-basin isohyets: a basin of a GIS layer with
// two subbasins through cards, kavri and isohyets, as a user runs them.
// Each subbasin is a polygon in the layer's coordinate system with the
// geodesic area kavri computed for it, and its averages and total from the
// results file; a basin without subbasins gets no such layer.
#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>

#include "basin_fixture.h"

namespace kavri::test {
namespace {

class SubbasinLayerTest : public BasinTest {
  protected:
    void SetUp() override {
        BasinTest::SetUp();
        writeCreekCards();
    }
    // The deck with two squares side by side about the basin's middle.
    void run(bool subbasins) {
        const PlaneRing outline = cardBoundary(text("basin.dat"));
        double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
        for (const PlanePoint& p : outline) {
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
        const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, d = (x1 - x0) / 10;
        std::string cards = "*FREE\n";
        for (int k = 0; k < 2; ++k) {
            const double a = cx + (k - 1) * d, b = a + d;
            char sx[96], sy[96];
            std::snprintf(sx, sizeof sx, "SX %.3f %.3f %.3f %.3f\n", a, b, b, a);
            std::snprintf(sy, sizeof sy, "SY %.3f %.3f %.3f %.3f\n", cy - d, cy - d, cy + d,
                          cy + d);
            cards += std::string("SB ") + (k == 0 ? "WEST" : "EAST") + "\n" + sx + sy;
        }
        write("deck.dat", text("basin.dat") + (subbasins ? cards + "*FIX\n" : "") + stormCards());
        const Outcome r = kavri("I=deck.dat O=report.txt J=results.json");
        ASSERT_EQ(r.status, 0) << r.err;
    }
};

TEST_F(SubbasinLayerTest, EachSubbasinIsAPolygonWithItsAveragesAndTotal) {
    run(true);
    const nlohmann::json results = nlohmann::json::parse(text("results.json"));
    const nlohmann::json& subs = results["decks"][0]["basins"][0]["subbasins"];
    ASSERT_EQ(subs.size(), 2u);
    const Outcome o = basin("isohyets results.json -o storms.gpkg");
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.err.find("isohyets of 1 basin, 2 subbasins"), std::string::npos) << o.err;

    std::unique_ptr<GDALDataset> data(
        GDALDataset::Open(path("storms.gpkg").c_str(), GDAL_OF_VECTOR));
    ASSERT_TRUE(data);
    OGRLayer* layer = data->GetLayerByName("subbasins");
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->GetFeatureCount(), 2);
    OGRSpatialReference wgs84;
    wgs84.importFromEPSG(4326);
    EXPECT_TRUE(layer->GetSpatialRef()->IsSame(&wgs84, kIgnoreAxes));
    for (std::size_t k = 0; k < 2; ++k) {
        std::unique_ptr<OGRFeature> f(layer->GetNextFeature());
        ASSERT_TRUE(f);
        const nlohmann::json& s = subs[k];
        EXPECT_EQ(f->GetFieldAsString("subbasin"),
                  s["name"].get<std::string>().substr(
                      s["name"].get<std::string>().find_first_not_of(' ')));
        EXPECT_STREQ(f->GetFieldAsString("basin"), "Creek");
        EXPECT_DOUBLE_EQ(f->GetFieldAsDouble("area_sq_mi"), s["areaSquareMiles"].get<double>());
        EXPECT_DOUBLE_EQ(f->GetFieldAsDouble("total_in"),
                         s["hyetograph"]["totalInches"].get<double>());
        for (int i = 1; i <= 12; ++i) {
            EXPECT_DOUBLE_EQ(
                f->GetFieldAsDouble(("average_depth_" + std::to_string(i) + "_in").c_str()),
                s["averageDepthsInches"][i - 1].get<double>());
        }
        // Placed on the earth where kavri measured it.
        PlaneRing ring;
        for (const OGRPoint& p : *f->GetGeometryRef()->toPolygon()->getExteriorRing()) {
            ring.push_back({p.getX(), p.getY()});
        }
        ring.pop_back();
        EXPECT_NEAR(geodesicSquareMiles(ring) / s["areaSquareMiles"].get<double>(), 1.0, 0.005);
    }
    // The same in GeoJSON, told apart by their kind.
    ASSERT_EQ(basin("isohyets results.json -o storms.geojson").status, 0);
    const nlohmann::json geo = nlohmann::json::parse(text("storms.geojson"));
    int count = 0;
    for (const nlohmann::json& f : geo["features"]) {
        count += f["properties"]["kind"] == "subbasins";
    }
    EXPECT_EQ(count, 2);
}

TEST_F(SubbasinLayerTest, ABasinWithoutSubbasinsHasNoSuchLayer) {
    run(false);
    ASSERT_EQ(basin("isohyets results.json -o storms.gpkg").status, 0);
    std::unique_ptr<GDALDataset> data(
        GDALDataset::Open(path("storms.gpkg").c_str(), GDAL_OF_VECTOR));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->GetLayerByName("subbasins"), nullptr);
    ASSERT_EQ(basin("isohyets results.json -o storms.geojson").status, 0);
    EXPECT_EQ(text("storms.geojson").find("subbasin"), std::string::npos);
}

}  // namespace
}  // namespace kavri::test
