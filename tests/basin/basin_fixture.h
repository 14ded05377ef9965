// What the tests of kavri-basin share: a fresh directory per test, the
// programs run in it, test layers written with GDAL, geodesic areas on
// WGS 84, and the boundary read back from the cards by their columns.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "basin/plane_ring.h"

namespace kavri::test {

using basin::PlanePoint;
using basin::PlaneRing;

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// A feature of a test layer: its NAME and its rings (outer first), in the
// layer's coordinates.
struct TestFeature {
    std::string name;
    std::vector<PlaneRing> rings;
    std::vector<std::vector<PlaneRing>> parts;  // a multi-polygon when not empty
};

// A command line kavri-basin refuses: its exit status and a part of its
// message.
struct Refusal {
    std::string args;
    int status = 1;
    std::string message;
};

class BasinTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path path(const std::string& name) const { return dir_ / name; }
    std::string text(const std::string& name) const;
    void write(const std::string& name, const std::string& contents) const;

    // kavri-basin (or kavri with `kavri` true) in the test directory.
    Outcome basin(const std::string& args) const;
    Outcome kavri(const std::string& args) const;
    // kavri-basin with files limited to `blocks` of 512 bytes, as on a
    // full disk.
    Outcome basinWithFileLimit(const std::string& args, int blocks) const;
    Outcome runRbxmnt(const std::string& args) const;
    Outcome runFigures(const std::string& args) const;

    // kavri-basin `command` + each case's arguments + "-o earlier.dat":
    // refused as the case says, and the earlier file left as it was.
    void expectRefusals(const std::string& command, const std::vector<Refusal>& cases) const;

    // The layer creek.geojson of one wavy basin, Creek, its cards in
    // basin.dat and the shipped tables in KAVRIT.DAT.
    void writeCreekCards() const;

    // A layer of polygons (or of points when `points`) in EPSG `epsg`, or
    // without a coordinate system for 0.
    void writeLayer(const std::string& name, const std::string& driver, int epsg,
                    const std::vector<TestFeature>& features, bool points = false) const;

  private:
    std::filesystem::path dir_;
};

// A wavy outline of `count` points about (lon, lat), in degrees.
PlaneRing wavyOutline(double lon, double lat, std::size_t count);

// Points between two EPSG coordinate systems, x east and y north.
PlaneRing transformed(const PlaneRing& ring, int fromEpsg, int toEpsg);

// The geodesic area on WGS 84 of a ring in longitude and latitude.
double geodesicSquareMiles(const PlaneRing& lonLat);

// The cards of examples/first.dat with the given codes, in their order.
std::string exampleCards(const std::vector<std::string>& codes);

// The boundary on the BX and BY cards of a deck, read by columns.
PlaneRing cardBoundary(const std::string& deck);

// The storm cards of examples/first.dat (HP, SA, ST) and the deck's end.
std::string stormCards();

// The features of a layer of a GeoPackage, -1 when it has no such layer, -2
// when the file cannot be opened.
long long featureCount(const std::string& file, const std::string& layer);

// For OGRSpatialReference::IsSame: the same system whatever order the data
// give the axes in.
inline const char* const kIgnoreAxes[] = {"IGNORE_DATA_AXIS_TO_SRS_AXIS_MAPPING=YES", nullptr};

// The largest distance from the points of `ring` to the outline `outline`.
double farthestFrom(const PlaneRing& ring, const PlaneRing& outline);

}  // namespace kavri::test
