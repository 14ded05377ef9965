/*
 * Runs the project's programs in a scratch directory made for each test, and builds the input
 * layers and reference geometry their results are compared with. The program runners all go
 * through run, which hands a command to the shell and returns its exit status and captured text.
 * Layers are written and counted through GDAL, whose drivers SetUp registers, so that has to come
 * first. The free functions hold no state: they make or convert rings, pick cards from the example
 * deck, and measure areas and distances without calling the programs.
 */
#include "basin_fixture.h"

#include <gdal_priv.h>
#include <geodesic.h>
#include <ogrsf_frmts.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <numbers>
#include <sstream>

namespace kavri::test {
namespace {

// The parentheses open a subshell, so a limit placed before exec binds this one program and not
// the test process. Input comes from /dev/null, so a program that reads gets end of file instead
// of waiting. The directory and program are quoted but args is not: the shell splits it, and an
// argument with blanks needs its own quotes.
Outcome run(const std::filesystem::path& dir, const std::string& program, const std::string& args,
            const std::string& limit = "") {
    const std::string command = "cd '" + dir.string() + "' && (" + limit + "exec '" + program +
                                "' " + args + ") < /dev/null > stdout.txt 2> stderr.txt";
    const int status = std::system(command.c_str());
    Outcome o;
    // -1 means the shell itself did not exit normally.
    o.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream out(dir / "stdout.txt"), err(dir / "stderr.txt");
    std::stringstream a, b;
    a << out.rdbuf();
    b << err.rdbuf();
    o.out = a.str();
    o.err = b.str();
    // Removed so that the directory holds just the test's own files and no later run can pick up
    // old output.
    std::filesystem::remove(dir / "stdout.txt");
    std::filesystem::remove(dir / "stderr.txt");
    return o;
}

// The first ring becomes the outer boundary and later ones become holes. Rings may come in open,
// since closeRings repeats the first point where needed. addRingDirectly takes ownership, hence
// the release.
std::unique_ptr<OGRPolygon> polygonOf(const std::vector<PlaneRing>& rings) {
    auto polygon = std::make_unique<OGRPolygon>();
    for (const PlaneRing& ring : rings) {
        auto linear = std::make_unique<OGRLinearRing>();
        for (const PlanePoint& p : ring) {
            linear->addPoint(p.x, p.y);
        }
        linear->closeRings();
        polygon->addRingDirectly(linear.release());
    }
    return polygon;
}

}  // namespace

void BasinTest::SetUp() {
    GDALAllRegister();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps test processes running side by side apart. Ids are reused and failed
    // tests leave their directory behind, so an old one is cleared first.
    dir_ = std::filesystem::temp_directory_path() /
           ("kavri-basin-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
            std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
}

void BasinTest::TearDown() {
    // A failed test keeps its directory, so its files can be looked at.
    if (!HasFailure()) {
        std::filesystem::remove_all(dir_);
    }
}

std::string BasinTest::text(const std::string& name) const {
    // Binary mode keeps line ends as they are. A file that cannot be opened gives an empty string,
    // the same as an empty file.
    std::ifstream in(path(name), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void BasinTest::write(const std::string& name, const std::string& contents) const {
    // The temporary stream closes at the end of the statement, so a program started next sees the
    // full contents.
    std::ofstream(path(name), std::ios::binary) << contents;
}

void BasinTest::writeCreekCards() const {
    writeLayer("creek.geojson", "GeoJSON", 4326, {{"Creek", {wavyOutline(-98.5, 35.2, 400)}, {}}});
    // ASSERT returns from this function alone; the calling test goes on unless it checks for a
    // fatal failure. Call this once per test, because copy_file throws when KAVRIT.DAT is already
    // there.
    ASSERT_EQ(basin("cards creek.geojson -o basin.dat").status, 0);
    std::filesystem::copy_file(KAVRI_SOURCE_DIR "/data/KAVRIT.DAT", path("KAVRIT.DAT"));
}

Outcome BasinTest::basin(const std::string& args) const {
    return run(dir_, KAVRI_BINARY_DIR "/kavri-basin", args);
}

Outcome BasinTest::basinWithFileLimit(const std::string& args, int blocks) const {
    // The limit holds for each file the program writes, its captured output included.
    return run(dir_, KAVRI_BINARY_DIR "/kavri-basin", args,
               "ulimit -f " + std::to_string(blocks) + "; ");
}

Outcome BasinTest::kavri(const std::string& args) const {
    return run(dir_, KAVRI_BINARY_DIR "/kavri", args);
}

Outcome BasinTest::runRbxmnt(const std::string& args) const {
    return run(dir_, KAVRI_BINARY_DIR "/rbxmnt", args);
}

Outcome BasinTest::runFigures(const std::string& args) const {
    return run(dir_, KAVRI_BINARY_DIR "/kavri-figures", args);
}

void BasinTest::expectRefusals(const std::string& command,
                               const std::vector<Refusal>& cases) const {
    // Written once for all cases, so a run that changes the file also fails the cases after it.
    write("earlier.dat", "an earlier file\n");
    for (const Refusal& c : cases) {
        const Outcome run = basin(command + " " + c.args + " -o earlier.dat");
        EXPECT_EQ(run.status, c.status) << c.args << "\n" << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.args << "\n" << run.err;
        EXPECT_EQ(text("earlier.dat"), "an earlier file\n") << c.args;
    }
}

void BasinTest::writeLayer(const std::string& name, const std::string& driver, int epsg,
                           const std::vector<TestFeature>& features, bool points) const {
    GDALDriver* d = GetGDALDriverManager()->GetDriverByName(driver.c_str());
    ASSERT_NE(d, nullptr) << driver;
    GDALDataset* data = d->Create(path(name).c_str(), 0, 0, 0, GDT_Unknown, nullptr);
    ASSERT_NE(data, nullptr) << name;
    OGRSpatialReference crs;
    if (epsg != 0) {
        crs.importFromEPSG(epsg);
    }
    // EPSG:4326 lists latitude first; this order makes x the longitude, as the rings have it. It
    // must follow the import, and the transformation below needs the same setting on both sides.
    crs.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    // wkbUnknown lets one layer hold both polygons and multi-polygons.
    OGRLayer* layer = data->CreateLayer("basins", epsg != 0 ? &crs : nullptr,
                                        points ? wkbPoint : wkbUnknown, nullptr);
    ASSERT_NE(layer, nullptr);
    OGRFieldDefn field("NAME", OFTString);
    layer->CreateField(&field);
    for (const TestFeature& f : features) {
        OGRFeature feature(layer->GetLayerDefn());
        feature.SetField("NAME", f.name.c_str());
        // Points win over parts, and parts over rings. A point feature uses just the first point
        // of its first ring, so that ring must not be empty.
        if (points) {
            OGRPoint p(f.rings.front().front().x, f.rings.front().front().y);
            feature.SetGeometry(&p);
        } else if (!f.parts.empty()) {
            OGRMultiPolygon multi;
            for (const auto& part : f.parts) {
                multi.addGeometryDirectly(polygonOf(part).release());
            }
            // SetGeometry copies, which the local multi needs; SetGeometryDirectly below takes
            // ownership instead.
            feature.SetGeometry(&multi);
        } else {
            feature.SetGeometryDirectly(polygonOf(f.rings).release());
        }
        ASSERT_EQ(layer->CreateFeature(&feature), OGRERR_NONE);
    }
    // Closing flushes the layer to disk; before this a program may find the file incomplete.
    GDALClose(data);
}

PlaneRing wavyOutline(double lon, double lat, std::size_t count) {
    PlaneRing ring;
    for (std::size_t k = 0; k < count; ++k) {
        const double t = 2.0 * std::numbers::pi * double(k) / double(count);
        // Five broad lobes with 37 small ripples on them, the radius staying between 0.82 and
        // 1.18. At k = 0 the point is (lon + 0.25, lat). The ring runs counterclockwise and does
        // not repeat its first point.
        const double r = 1.0 + 0.15 * std::sin(5.0 * t) + 0.03 * std::sin(37.0 * t);
        ring.push_back({lon + 0.25 * r * std::cos(t), lat + 0.15 * r * std::sin(t)});
    }
    return ring;
}

PlaneRing transformed(const PlaneRing& ring, int fromEpsg, int toEpsg) {
    OGRSpatialReference from, to;
    from.importFromEPSG(fromEpsg);
    to.importFromEPSG(toEpsg);
    from.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    to.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    std::unique_ptr<OGRCoordinateTransformation> t(OGRCreateCoordinateTransformation(&from, &to));
    PlaneRing out = ring;
    for (PlanePoint& p : out) {
        t->Transform(1, &p.x, &p.y);
    }
    return out;
}

double geodesicSquareMiles(const PlaneRing& lonLat) {
    geod_geodesic g;
    geod_init(&g, 6378137.0, 1.0 / 298.257223563);
    std::vector<double> lats, lons;
    for (const PlanePoint& p : lonLat) {
        lons.push_back(p.x);
        lats.push_back(p.y);
    }
    double area = 0.0, perimeter = 0.0;
    // The area is in square metres and signed by the ring's direction, so fabs makes either
    // direction give the same result. One square mile is 1609.344 squared, about 2589988 square
    // metres.
    geod_polygonarea(&g, lats.data(), lons.data(), static_cast<int>(lats.size()), &area,
                     &perimeter);
    return std::fabs(area) / (1609.344 * 1609.344);
}

std::string exampleCards(const std::vector<std::string>& codes) {
    std::ifstream in(KAVRI_SOURCE_DIR "/examples/first.dat");
    std::string card, out;
    while (std::getline(in, card)) {
        if (std::find(codes.begin(), codes.end(), card.substr(0, 2)) != codes.end()) {
            out += card + "\n";
        }
    }
    return out;
}

PlaneRing cardBoundary(const std::string& deck) {
    std::vector<double> xs, ys;
    std::istringstream in(deck);
    std::string card;
    while (std::getline(in, card)) {
        const std::string code = card.substr(0, 2);
        if (code != "BX" && code != "BY") {
            continue;
        }
        for (std::size_t start = 2; start < card.size();) {
            // The code takes columns 1 and 2, the first field 6 columns and later ones 8, so ten
            // values fill 80. "BX 1.000   2.250" gives 1.0 and 2.25. A blank field makes stod
            // throw.
            const std::size_t width = start == 2 ? 6 : 8;
            const std::string field = card.substr(start, width);
            (code == "BX" ? xs : ys).push_back(std::stod(field));
            start += width;
        }
    }
    PlaneRing ring;
    // Values pair up by their order over all cards; extras on the longer side are dropped.
    for (std::size_t i = 0; i < xs.size() && i < ys.size(); ++i) {
        ring.push_back({xs[i], ys[i]});
    }
    return ring;
}

double farthestFrom(const PlaneRing& ring, const PlaneRing& outline) {
    double worst = 0.0;
    for (const PlanePoint& p : ring) {
        double best = 1e300;
        for (std::size_t i = 0; i < outline.size(); ++i) {
            const PlanePoint& a = outline[i];
            const PlanePoint& b = outline[(i + 1) % outline.size()];
            const double dx = b.x - a.x, dy = b.y - a.y;
            const double len2 = dx * dx + dy * dy;
            // The nearest point of the segment, clamped to its ends. From (0,0) to (4,0), the
            // point (5,3) gives 20/16 = 1.25, cut to 1, and a distance of about 3.16. A segment of
            // no length uses its start and avoids dividing by zero.
            const double t =
                len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0;
            best = std::min(best, std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy));
        }
        worst = std::max(worst, best);
    }
    return worst;
}

// The features of a layer of a GeoPackage, -1 when it has no such layer, -2
// when the file cannot be opened.
long long featureCount(const std::string& file, const std::string& layer) {
    GDALDataset* data = GDALDataset::Open(file.c_str(), GDAL_OF_VECTOR);
    if (data == nullptr) {
        return -2;
    }
    OGRLayer* l = data->GetLayerByName(layer.c_str());
    // Counted before GDALClose, which destroys the layer with its dataset.
    const long long n = l ? l->GetFeatureCount() : -1;
    GDALClose(data);
    return n;
}

std::string stormCards() {
    std::ifstream in(KAVRI_SOURCE_DIR "/examples/first.dat");
    std::string card, out;
    while (std::getline(in, card)) {
        const std::string code = card.substr(0, 2);
        if (code == "HP" || code == "SA" || code == "ST") {
            out += card + "\n";
        }
    }
    // The loop does not select ZZ, so the end card is added here.
    return out + "ZZ\n";
}

}  // namespace kavri::test
