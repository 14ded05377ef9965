// The storm-area isohyet: a lettered isohyet when the storm's area is a
// standard one, the storm's own row only when it is not.
#include "results/storm_area.h"

#include <gtest/gtest.h>

namespace kavri::results {
namespace {

Isohyet row(const std::string& label, double area) {
    Isohyet i;
    i.label = label;
    i.areaSquareMiles = area;
    return i;
}

TEST(StormAreaTest, TheStormsOwnRowOnlyBetweenStandardAreas) {
    Storm storm;
    storm.isohyets = {row("A", 10), row("B", 25), row("C", 50)};
    storm.stormAreaIsohyet = "B";
    // No row of its own: the label the file gives.
    EXPECT_EQ(stormAreaLabel(storm), "B");
    EXPECT_EQ(isohyetRings(storm).size(), 3u);
    // A row of a standard area: that isohyet, no ring of its own.
    storm.stormAreaRow = row("+", 25.0001);
    EXPECT_EQ(stormAreaLabel(storm), "B");
    EXPECT_EQ(isohyetRings(storm).size(), 3u);
    // Between two: its own ring.
    storm.stormAreaRow = row("+", 40);
    EXPECT_EQ(stormAreaLabel(storm), "+");
    const std::vector<Isohyet> rings = isohyetRings(storm);
    ASSERT_EQ(rings.size(), 4u);
    EXPECT_EQ(rings.back().label, "+");
}

}  // namespace
}  // namespace kavri::results
