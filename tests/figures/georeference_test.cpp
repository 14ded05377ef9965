// A georeferenced basin placed on the earth: the map's graticule where
// PROJ puts the meridians and parallels, labelled in degrees, the
// coordinate systems named, the storm centre in latitude and longitude on
// the map and on the page; a georeference PROJ cannot read leaves the map
// without a graticule, saying why.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "figures/figures_fixture.h"

namespace kavri::test {
namespace {

namespace fs = std::filesystem;

// The plane of the deck's GEO cards.
constexpr const char* kPlane =
    "+proj=laea +lat_0=39.1812126 +lon_0=-91.1205957 +x_0=25749.504 +y_0=32186.88 "
    "+datum=WGS84 +units=mi +no_defs";
// The graticule's colour, as the map draws it.
constexpr uint32_t kGraticuleRgb = 0x73859E;

class GeoreferenceTest : public FiguresTest {
  protected:
    // kavri on the georeferenced deck, then the georeference in its results
    // file set to `geo` (null: taken out).
    void writeResults(const nlohmann::json& geo, const nlohmann::json& lonLat) {
        const Outcome kavri = runDeck(dir_, fixture("georeferenced.dat"), "raw.json");
        ASSERT_EQ(kavri.status, 0) << kavri.err;
        nlohmann::json doc = nlohmann::json::parse(readText(dir_ / "raw.json"));
        nlohmann::json& basin = doc["decks"][0]["basins"][0];
        basin.erase("georeference");
        basin.erase("stormCentreLonLat");
        if (!geo.is_null()) {
            basin["georeference"] = geo;
        }
        if (!lonLat.is_null()) {
            basin["stormCentreLonLat"] = lonLat;
        }
        std::ofstream(dir_ / "run.json") << doc.dump();
    }

    std::vector<XmlElement> map(const std::vector<std::string>& extra = {}) {
        std::vector<std::string> args = {"run.json", "--html"};
        args.insert(args.end(), extra.begin(), extra.end());
        const Outcome r = runIn(dir_, figuresProgram(), args);
        EXPECT_EQ(r.status, 0) << r.err;
        std::string error;
        auto svg = parseXml(readText(dir_ / "CUIVRE-map.svg"), error);
        EXPECT_EQ(error, "");
        return svg;
    }
};

std::string classOf(const XmlElement& e) {
    const auto c = e.attributes.find("class");
    return c == e.attributes.end() ? "" : c->second;
}

std::set<std::string> textsOf(const std::vector<XmlElement>& svg, const std::string& cls) {
    std::set<std::string> out;
    for (const XmlElement& e : svg) {
        if (classOf(e) == cls) {
            out.insert(e.text);
        }
    }
    return out;
}

TEST_F(GeoreferenceTest, TheMapHasAGraticuleTheCrsAndTheCentreInDegrees) {
    writeResults({{"sourceCrs", "EPSG:4326"}, {"plane", kPlane}}, {-91.1205947, 39.1812147});
    const auto svg = map({"--format", "svg,png"});
    // The basin spans 91.4 to 90.8 W and 38.9 to 39.45 N, the view a few
    // miles more: lines every 0.2 degrees.
    EXPECT_EQ(countClass(svg, "path", "meridian"), 4);
    EXPECT_EQ(countClass(svg, "path", "parallel"), 3);
    EXPECT_EQ(textsOf(svg, "graticule-label"),
              (std::set<std::string>{"91.4\xC2\xB0 W", "91.2\xC2\xB0 W", "91.0\xC2\xB0 W",
                                     "90.8\xC2\xB0 W", "39.0\xC2\xB0 N", "39.2\xC2\xB0 N",
                                     "39.4\xC2\xB0 N"}));
    const std::string text = allText(svg);
    EXPECT_NE(text.find("Centre 39.1812\xC2\xB0 N, 91.1206\xC2\xB0 W"), std::string::npos);
    EXPECT_NE(text.find("CRS WGS 84 (EPSG:4326)"), std::string::npos);
    EXPECT_NE(text.find("Plane Lambert Azimuthal Equal Area"), std::string::npos);
    // The PNG shows the lines.
    EXPECT_GT(pixelsNear(dir_ / "CUIVRE-map.png", kGraticuleRgb, 12), 300);

    const std::string page = readText(dir_ / "report.html");
    EXPECT_NE(page.find("<tr><th>Storm centre (latitude, longitude)</th><td>39.1812\xC2\xB0 N, "
                        "91.1206\xC2\xB0 W, WGS 84 (EPSG:4326)</td></tr>"),
              std::string::npos);
    EXPECT_NE(page.find("<tr><th>Coordinate system</th><td>WGS 84 (EPSG:4326); map units in its "
                        "Lambert Azimuthal Equal Area plane</td></tr>"),
              std::string::npos);
}

TEST_F(GeoreferenceTest, WithoutTheCentreInTheFileItIsTakenThroughThePlane) {
    // The plane's origin is the storm centre, 16 and 20 miles from the
    // false origin: 39.1812126 N, 91.1205957 W.
    writeResults({{"sourceCrs", "EPSG:4326"}, {"plane", kPlane}}, nullptr);
    EXPECT_NE(allText(map()).find("Centre 39.1812\xC2\xB0 N, 91.1206\xC2\xB0 W"),
              std::string::npos);
}

TEST_F(GeoreferenceTest, TheLinesLieWhereThePlanePutsThem) {
    // A plate carree on a sphere of 6,371 km: a degree is 6371000 pi / 180
    // metres along the equator and along a meridian, x from 91 W.
    writeResults({{"sourceCrs", "EPSG:4326"},
                  {"plane", "+proj=eqc +lon_0=-91 +x_0=0 +y_0=0 +R=6371000 +units=mi"}},
                 nullptr);
    const auto svg = map();
    std::map<std::string, double> xTick;
    std::map<std::string, double> yTick;
    for (const XmlElement& e : svg) {
        if (classOf(e) == "x-tick") {
            xTick[e.text] = std::stod(e.attributes.at("x"));
        } else if (classOf(e) == "y-tick") {
            yTick[e.text] = std::stod(e.attributes.at("y")) - 3.5;  // the label's baseline offset
        }
    }
    ASSERT_TRUE(xTick.count("0") && xTick.count("10") && yTick.count("0") && yTick.count("10"));
    const double milesPerDegree = 6371000 / 1609.344 * M_PI / 180;
    const auto pageX = [&](double miles) {
        return xTick["0"] + miles * (xTick["10"] - xTick["0"]) / 10;
    };
    const auto pageY = [&](double miles) {
        return yTick["0"] + miles * (yTick["10"] - yTick["0"]) / 10;
    };
    int meridians = 0;
    int parallels = 0;
    for (const XmlElement& e : svg) {
        const std::string cls = classOf(e);
        if (cls.find("graticule ") != 0) {
            continue;
        }
        // Every point of a meridian at its x, of a parallel at its y.
        std::istringstream d(e.attributes.at("d"));
        std::vector<double> along;
        for (std::string word; d >> word;) {
            const double x = std::stod(word.substr(1));
            double y = 0;
            d >> y;
            along.push_back(cls == "graticule meridian" ? x : y);
        }
        ASSERT_GT(along.size(), 10u);
        const double first = along.front();
        for (double v : along) {
            EXPECT_NEAR(v, first, 0.011) << cls;
        }
        // On a multiple of 0.2 degrees: 91 W and 0 N at 0 miles.
        const double degrees = cls == "graticule meridian"
                                   ? (first - pageX(0)) / (pageX(milesPerDegree) - pageX(0))
                                   : (first - pageY(0)) / (pageY(milesPerDegree) - pageY(0));
        EXPECT_NEAR(degrees * 5, std::round(degrees * 5), 0.002) << cls << " " << degrees;
        (cls == "graticule meridian" ? meridians : parallels)++;
    }
    // The view, -3.6 to 37.8 miles east and -4.0 to 43.1 north, is 91.05 to
    // 90.45 W and 0.06 S to 0.62 N: every 0.2 degrees, 91.0 to 90.6 W and
    // 0.0 to 0.6 N.
    EXPECT_EQ(meridians, 3);
    EXPECT_EQ(parallels, 4);
    EXPECT_EQ(
        textsOf(svg, "graticule-label"),
        (std::set<std::string>{"91.0\xC2\xB0 W", "90.8\xC2\xB0 W", "90.6\xC2\xB0 W", "0.0\xC2\xB0",
                               "0.2\xC2\xB0 N", "0.4\xC2\xB0 N", "0.6\xC2\xB0 N"}));
    EXPECT_NE(allText(svg).find("Plane Equidistant Cylindrical"), std::string::npos);
}

TEST_F(GeoreferenceTest, ACrsProjCannotReadLeavesTheMapWithoutAGraticuleAndSaysWhy) {
    writeResults({{"sourceCrs", "EPSG:999999"}, {"plane", kPlane}}, nullptr);
    const auto svg = map();
    EXPECT_EQ(countClass(svg, "path", "graticule"), 0);
    EXPECT_EQ(countClass(svg, "path", "boundary"), 1);
    EXPECT_NE(allText(svg).find("No graticule: PROJ cannot read the source CRS 'EPSG:999999'"),
              std::string::npos);
}

TEST_F(GeoreferenceTest, ABasinWithoutAGeoreferenceHasNoGraticule) {
    writeResults(nullptr, nullptr);
    const auto svg = map({"--format", "svg,png"});
    EXPECT_EQ(countClass(svg, "path", "graticule"), 0);
    EXPECT_EQ(textsOf(svg, "graticule-label").size(), 0u);
    EXPECT_LT(pixelsNear(dir_ / "CUIVRE-map.png", kGraticuleRgb, 12), 30);
    EXPECT_EQ(readText(dir_ / "report.html").find("latitude, longitude"), std::string::npos);
}

}  // namespace
}  // namespace kavri::test
