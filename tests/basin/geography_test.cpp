// The place of a layer on the earth checked: a polygon across the
// antimeridian read the short way round, coordinates that cannot be in the
// layer's coordinate system refused with the system and the extent, and
// the system given by the user when the layer has none or the wrong one.
#include "basin_fixture.h"

namespace kavri::test {
namespace {

constexpr const char* kEarlier = "an earlier file\n";

// The ring with every edge cut into `pieces`, as the edges are straight in
// longitude and latitude.
PlaneRing denseEdges(const PlaneRing& ring, int pieces) {
    PlaneRing out;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const PlanePoint& a = ring[i];
        const PlanePoint& b = ring[(i + 1) % ring.size()];
        for (int k = 0; k < pieces; ++k) {
            out.push_back({a.x + (b.x - a.x) * k / pieces, a.y + (b.y - a.y) * k / pieces});
        }
    }
    return out;
}

// The area kavri-basin reports for the cards, from its standard error.
double cardArea(const std::string& err) {
    const std::size_t at = err.find("points on the cards, ");
    return at == std::string::npos ? -1.0 : std::stod(err.substr(at + 21));
}

class GeographyTest : public BasinTest {};

TEST_F(GeographyTest, APolygonAcrossTheAntimeridianIsReadTheShortWayRound) {
    // One degree square from 179.5 E to 179.5 W, in both layer formats.
    const PlaneRing box = {{179.5, 10.0}, {-179.5, 10.0}, {-179.5, 11.0}, {179.5, 11.0}};
    const PlaneRing unwrapped = {{179.5, 10.0}, {180.5, 10.0}, {180.5, 11.0}, {179.5, 11.0}};
    const double area = geodesicSquareMiles(denseEdges(unwrapped, 200));
    ASSERT_NEAR(area, 4690.0, 40.0);  // 69 by 68 miles
    writeLayer("dateline.shp", "ESRI Shapefile", 4326, {{"Date", {box}, {}}});
    writeLayer("dateline.gpkg", "GPKG", 4326, {{"Date", {box}, {}}});
    for (const std::string file : {"dateline.shp", "dateline.gpkg"}) {
        const Outcome run = basin("cards " + file);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_NEAR(basin::signedArea(cardBoundary(run.out)) / area, 1.0, 0.005) << file;
        EXPECT_NEAR(cardArea(run.err) / area, 1.0, 0.005) << run.err;
        EXPECT_TRUE(run.out.find("+lon_0=180 ") != std::string::npos ||
                    run.out.find("+lon_0=-180 ") != std::string::npos)
            << run.out;
    }

    // Round a pole there is no short way.
    writeLayer("pole.shp", "ESRI Shapefile", 4326,
               {{"Cap", {{{0.0, 85.0}, {90.0, 85.0}, {180.0, 85.0}, {-90.0, 85.0}}}, {}}});
    write("earlier.dat", kEarlier);
    const Outcome pole = basin("cards pole.shp -o earlier.dat");
    EXPECT_EQ(pole.status, 1);
    EXPECT_NE(pole.err.find("the polygon goes round a pole"), std::string::npos) << pole.err;
    EXPECT_EQ(text("earlier.dat"), kEarlier);
}

TEST_F(GeographyTest, CoordinatesThatCannotBeInTheLayersSystemAreRefusedUntilAssigned) {
    const PlaneRing lonLat = wavyOutline(-98.5, 35.2, 500);
    const double area = geodesicSquareMiles(lonLat);
    // Degrees in a layer that says UTM, metres in one that says degrees,
    // and a layer that says nothing.
    writeLayer("degrees-as-utm.gpkg", "GPKG", 32614, {{"Creek", {lonLat}, {}}});
    writeLayer("metres-as-degrees.shp", "ESRI Shapefile", 4326,
               {{"Creek", {transformed(lonLat, 4326, 32614)}, {}}});
    writeLayer("no-crs.shp", "ESRI Shapefile", 0, {{"Creek", {lonLat}, {}}});
    write("earlier.dat", kEarlier);
    const struct {
        std::string layer;
        std::vector<std::string> messages;
        std::string assign;
    } cases[] = {
        {"degrees-as-utm.gpkg",
         {"the coordinates (x -98.78",
          "look like longitude and latitude, but EPSG:32614 "
          "(WGS 84 / UTM zone 14N) is projected",
          "--assign-crs CRS"},
         "EPSG:4326"},
        {"metres-as-degrees.shp",
         {"the coordinates (x 5",
          "cannot be in EPSG:4326 (WGS 84), whose coordinates are "
          "longitude -360 to 360 and latitude -90 to 90"},
         "EPSG:32614"},
        {"no-crs.shp",
         {"the layer has no coordinate system; give it with --assign-crs CRS"},
         "EPSG:4326"},
    };
    for (const auto& c : cases) {
        const Outcome refused = basin("cards " + c.layer + " -o earlier.dat");
        EXPECT_EQ(refused.status, 1) << c.layer;
        for (const std::string& message : c.messages) {
            EXPECT_NE(refused.err.find(message), std::string::npos) << c.layer << "\n"
                                                                    << refused.err;
        }
        EXPECT_EQ(text("earlier.dat"), kEarlier) << c.layer;

        const Outcome assigned = basin("cards " + c.layer + " --assign-crs " + c.assign);
        ASSERT_EQ(assigned.status, 0) << c.layer << "\n" << assigned.err;
        EXPECT_NEAR(basin::signedArea(cardBoundary(assigned.out)) / area, 1.0, 0.005) << c.layer;
        EXPECT_NE(assigned.out.find("** GEO SOURCE-CRS " + c.assign + "\n"), std::string::npos)
            << assigned.out;
    }

    const Outcome nonsense = basin("cards no-crs.shp --assign-crs NONSENSE -o earlier.dat");
    EXPECT_EQ(nonsense.status, 1);
    EXPECT_NE(nonsense.err.find("--assign-crs NONSENSE: not a coordinate system"),
              std::string::npos)
        << nonsense.err;
    EXPECT_EQ(text("earlier.dat"), kEarlier);
}

}  // namespace
}  // namespace kavri::test
