// A basin outline of a GIS layer becomes boundary cards, the deck completed
// with storm cards runs in kavri, and the placed storm comes back as layers
// where the outline lies: for a shapefile and a GeoJSON file in longitude
// and latitude and a GeoPackage in a UTM zone.
#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <cmath>
#include <memory>
#include <sstream>

#include "basin_fixture.h"

namespace kavri::test {
namespace {

// Each source runs one long test: a wavy outline about kLon, kLat is written as a layer, cut down
// to cards, run through kavri and read back from two output formats. The outline's geodesic area,
// taken before anything is written, is the yardstick for the cards and for the returned outline.
// The helpers bring what comes back into longitude and latitude first, then into miles where
// distances count. The steps depend on their order, as each command reads the file the one before
// it wrote.
constexpr double kLon = -98.5, kLat = 35.2;

// The storm cards of examples/first.dat and the end of the deck.
std::string stormCards() {
    return exampleCards({"HP", "SA", "ST"}) + "ZZ\n";
}

struct Source {
    std::string file, driver;
    // The layer is written in this system, and the GeoPackage that comes back must be in it too.
    int epsg;
};

// Named by its file in test listings.
void PrintTo(const Source& source, std::ostream* os) {
    *os << source.file;
}

class RoundTripTest : public BasinTest, public ::testing::WithParamInterface<Source> {};

struct Layer {
    // The dataset owns the layer that the pointer below refers to, so a Layer must stay alive for
    // as long as its layer or a reference to it is used.
    std::unique_ptr<GDALDataset, void (*)(GDALDataset*)> data{nullptr,
                                                              [](GDALDataset* d) { GDALClose(d); }};
    OGRLayer* layer = nullptr;
};

Layer openLayer(const std::filesystem::path& file, const std::string& name) {
    Layer l;
    l.data.reset(GDALDataset::Open(file.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY));
    // A file that does not open leaves layer null. An empty name takes the first layer, which
    // suits GeoJSON, where the kinds share one layer.
    if (l.data) {
        l.layer = name.empty() ? l.data->GetLayer(0) : l.data->GetLayerByName(name.c_str());
    }
    return l;
}

PlaneRing outerRing(const OGRGeometry* g) {
    PlaneRing ring;
    for (const OGRPoint& p : *g->toPolygon()->getExteriorRing()) {
        ring.push_back({p.getX(), p.getY()});
    }
    // OGR repeats the first point at the end of a closed ring, while a PlaneRing leaves it out: a
    // square read as five points becomes four.
    ring.pop_back();
    return ring;
}

// The features of one kind in longitude and latitude.
std::vector<std::pair<std::unique_ptr<OGRFeature>, PlaneRing>> features(OGRLayer& layer,
                                                                        const std::string& kind) {
    std::vector<std::pair<std::unique_ptr<OGRFeature>, PlaneRing>> out;
    OGRSpatialReference wgs84;
    wgs84.importFromEPSG(4326);
    // EPSG:4326 puts latitude first by its definition; this keeps x as longitude, as the rings
    // here expect.
    wgs84.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    layer.ResetReading();
    while (OGRFeature* f = layer.GetNextFeature()) {
        std::unique_ptr<OGRFeature> feature(f);
        // A layer without a "kind" field gives all its features; with one, the other kinds are
        // passed over.
        if (feature->GetFieldIndex("kind") >= 0 && feature->GetFieldAsString("kind") != kind) {
            continue;
        }
        // transformTo changes the geometry in place, so a clone is transformed and the feature
        // keeps its own coordinates.
        std::unique_ptr<OGRGeometry> g(feature->GetGeometryRef()->clone());
        g->assignSpatialReference(layer.GetSpatialRef());
        g->transformTo(&wgs84);
        PlaneRing ring;
        if (wkbFlatten(g->getGeometryType()) == wkbPoint) {
            // A point becomes a ring of one, so that centres and outlines share one return type.
            ring.push_back({g->toPoint()->getX(), g->toPoint()->getY()});
        } else {
            ring = outerRing(g.get());
        }
        out.emplace_back(std::move(feature), ring);
    }
    return out;
}

// Longitude and latitude in miles of a plane of the test's own, so that
// distances can be measured.
PlaneRing inMiles(const PlaneRing& lonLat) {
    OGRSpatialReference wgs84, plane;
    wgs84.importFromEPSG(4326);
    // The origin repeats kLon and kLat as text, so the three must change together: the test reads
    // distance from (0, 0) as distance from the outline's middle.
    plane.importFromProj4("+proj=aeqd +lat_0=35.2 +lon_0=-98.5 +datum=WGS84 +units=mi");
    wgs84.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    std::unique_ptr<OGRCoordinateTransformation> t(
        OGRCreateCoordinateTransformation(&wgs84, &plane));
    PlaneRing out = lonLat;
    for (PlanePoint& p : out) {
        t->Transform(1, &p.x, &p.y);
    }
    return out;
}

TEST_P(RoundTripTest, OutlineToCardsToKavriToLayers) {
    const Source& source = GetParam();
    const PlaneRing lonLat = wavyOutline(kLon, kLat, 3000);
    const double area = geodesicSquareMiles(lonLat);
    // A second basin two degrees east, so that --where has something to leave out.
    const PlaneRing other = wavyOutline(kLon + 2.0, kLat, 40);
    writeLayer(source.file, source.driver, source.epsg,
               {{"Creek", {transformed(lonLat, 4326, source.epsg)}, {}},
                {"Other", {transformed(other, 4326, source.epsg)}, {}}});
    // A bystander, read again after kavri has run to show that it was left alone.
    write("keep.dat", "an earlier file\n");

    const Outcome cards = basin("cards " + source.file + " --where \"NAME='Creek'\" -o basin.dat");
    ASSERT_EQ(cards.status, 0) << cards.err;
    EXPECT_EQ(cards.out, "");
    EXPECT_NE(cards.err.find("3000 points"), std::string::npos) << cards.err;
    EXPECT_NE(cards.err.find("largest distance between the outlines"), std::string::npos);
    const std::string deck = text("basin.dat");
    const PlaneRing boundary = cardBoundary(deck);
    ASSERT_GE(boundary.size(), 3u);
    EXPECT_LE(boundary.size(), 100u);
    EXPECT_GT(basin::signedArea(boundary), 0.0) << "counter-clockwise";
    // The ratio to the geodesic area holds only if the card coordinates are in miles; 3000 points
    // cut to 100 or fewer may cost half a percent.
    EXPECT_NEAR(basin::signedArea(boundary) / area, 1.0, 0.005);

    write("deck.dat", deck + stormCards());
    std::filesystem::copy_file(KAVRI_SOURCE_DIR "/data/KAVRIT.DAT", path("KAVRIT.DAT"));
    const Outcome run = kavri("I=deck.dat O=report.txt P=punch.txt R=storms.rbx J=results.json");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(text("keep.dat"), "an earlier file\n");

    for (const std::string out : {"storm.gpkg", "storm.geojson"}) {
        const Outcome back = basin("isohyets results.json -o " + out);
        ASSERT_EQ(back.status, 0) << back.err;
        const bool gpkg = out.ends_with(".gpkg");
        Layer isohyets = openLayer(path(out), gpkg ? "isohyets" : "");
        ASSERT_NE(isohyets.layer, nullptr) << out;
        OGRSpatialReference expected;
        // GeoJSON comes back in longitude and latitude whatever the source, the GeoPackage in the
        // source's own system.
        expected.importFromEPSG(gpkg ? source.epsg : 4326);
        EXPECT_TRUE(isohyets.layer->GetSpatialRef()->IsSame(&expected, kIgnoreAxes)) << out;
        const auto ellipses = features(*isohyets.layer, "isohyets");
        ASSERT_GE(ellipses.size(), 19u) << out;
        for (const auto& [feature, ring] : ellipses) {
            // Each ellipse is measured against its own area field: one labelled 100 must enclose
            // between 99.5 and 100.5 square miles.
            EXPECT_NEAR(geodesicSquareMiles(ring) / feature->GetFieldAsDouble("area_sq_mi"), 1.0,
                        0.005)
                << out << " " << feature->GetFieldAsString("label");
        }
        Layer outline = openLayer(path(out), gpkg ? "basin_outline" : "");
        const auto outlines = features(*outline.layer, "basin_outline");
        ASSERT_EQ(outlines.size(), 1u);
        EXPECT_NEAR(geodesicSquareMiles(outlines.front().second) / area, 1.0, 0.005);
        // Equal areas would not show an outline that had moved, so its distance from the original
        // is held under a tenth of a mile as well.
        EXPECT_LT(farthestFrom(inMiles(outlines.front().second), inMiles(lonLat)), 0.1) << out;
        Layer centre = openLayer(path(out), gpkg ? "storm_centre" : "");
        const auto centres = features(*centre.layer, "storm_centre");
        ASSERT_EQ(centres.size(), 1u);
        // The storm centre is the basin's centroid, at the middle of the outline.
        const PlanePoint c = inMiles(centres.front().second).front();
        // c is measured from the plane's origin, so (0.06, 0.08) would be 0.1 mile off and pass.
        EXPECT_LT(std::hypot(c.x, c.y), 0.2) << out;
    }
}

INSTANTIATE_TEST_SUITE_P(Sources, RoundTripTest,
                         ::testing::Values(Source{"basins.shp", "ESRI Shapefile", 4326},
                                           Source{"basins.geojson", "GeoJSON", 4326},
                                           Source{"basins.gpkg", "GPKG", 32614}),
                         [](const auto& info) {
                             // GoogleTest allows no spaces in these names, so "ESRI Shapefile"
                             // cannot serve as it is. Any further driver would fall to the last
                             // name, and names must not repeat within the suite.
                             return std::string(info.param.driver == "GPKG" ? "GeoPackageUtm"
                                                : info.param.driver == "GeoJSON"
                                                    ? "GeoJsonGeographic"
                                                    : "ShapefileGeographic");
                         });

}  // namespace
}  // namespace kavri::test
