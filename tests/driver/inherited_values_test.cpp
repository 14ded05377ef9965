// The test of a storm centre against the basin's boundary: inside, outside,
// on an edge or a corner, and in the notch of a basin that is not convex.
#include "driver/inherited_values.h"

#include <gtest/gtest.h>

#include <vector>

namespace kavri {
namespace {

TEST(CentreInBoundary, InsideOnOrOutside) {
    // An L: the square 0..10 less its upper right quarter 5..10 by 5..10.
    const std::vector<float> xs = {0, 10, 10, 5, 5, 0};
    const std::vector<float> ys = {0, 0, 5, 5, 10, 10};
    const struct {
        float x, y;
        bool inside;
    } cases[] = {
        {2, 2, true},    {8, 2, true},        {2, 8, true}, {8, 8, false},  // the notch
        {-1, 5, false},  {11, 2, false},      {5, 0, true},                 // on an edge
        {10, 5, true},   {5, 10, true},       {0, 0, true},                 // corners
        {7.5f, 5, true}, {5, 7.5f, true},                                   // the notch's edges
        {20, 20, false}, {5, -0.001f, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(insideOrOnPolygon(xs.data(), ys.data(), 6, c.x, c.y), c.inside)
            << c.x << ", " << c.y;
    }
    // Clockwise order gives the same answers.
    const std::vector<float> rx(xs.rbegin(), xs.rend()), ry(ys.rbegin(), ys.rend());
    for (const auto& c : cases) {
        EXPECT_EQ(insideOrOnPolygon(rx.data(), ry.data(), 6, c.x, c.y), c.inside)
            << c.x << ", " << c.y;
    }
}

}  // namespace
}  // namespace kavri
