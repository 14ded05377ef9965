// The georeference among a basin's comment cards: the keys' payloads joined
// in order, other comment cards and the UNITS key passed over, and nothing
// when the GEO cards are not one whole georeference of the known format.
#include "export/georeference.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kavri {
namespace {

std::vector<LoggedComment> comments(const std::vector<std::string>& texts) {
    std::vector<LoggedComment> out;
    for (const std::string& t : texts) out.push_back(LoggedComment{1, t});
    return out;
}

TEST(Georeference, JoinsThePayloadsOfEachKey) {
    const auto geo = georeferenceOf(comments({
        "** A BASIN FROM A LAYER",
        "** GEO FORMAT KAVRI-BASIN 1",
        "** GEO SOURCE-CRS EPSG:4326   ",
        "** GEO PLANE +proj=laea +lat_0=45",
        "** GEO PLANE  +units=mi",
        "** GEO UNITS miles",
    }));
    ASSERT_TRUE(geo);
    EXPECT_EQ(geo->sourceCrs, "EPSG:4326");
    EXPECT_EQ(geo->plane, "+proj=laea +lat_0=45 +units=mi");
}

TEST(Georeference, NoneUnlessWholeAndOfTheKnownFormat) {
    const std::vector<std::vector<std::string>> cases = {
        {"** NO GEO CARDS HERE"},
        {"** GEO FORMAT KAVRI-BASIN 2", "** GEO SOURCE-CRS EPSG:4326", "** GEO PLANE +proj=laea"},
        {"** GEO FORMAT KAVRI-BASIN 1", "** GEO SOURCE-CRS EPSG:4326"},
        {"** GEO FORMAT KAVRI-BASIN 1", "** GEO PLANE +proj=laea"},
        {"** GEO PLANE +proj=laea", "** GEO FORMAT KAVRI-BASIN 1", "** GEO SOURCE-CRS EPSG:4326"},
        {"** GEO FORMAT KAVRI-BASIN 1", "** GEO SOURCE-CRS EPSG:4326", "** GEO PLANE +proj=laea",
         "** GEO FORMAT KAVRI-BASIN 1"},
    };
    for (const auto& c : cases) EXPECT_FALSE(georeferenceOf(comments(c))) << c[0];
}

}  // namespace
}  // namespace kavri
