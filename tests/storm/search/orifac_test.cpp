// The orientation factor and the normalisation of the orientation.
#include "storm/search/orifac.h"

#include <gtest/gtest.h>

namespace kavri {
namespace {

struct Case {
    float orient;
    float prefor;
    float sa;
    float factor;      // worked out by hand
    float normalised;  // the caller's orientation afterwards
};

class OrientationFactor : public ::testing::TestWithParam<Case> {};

TEST_P(OrientationFactor, ReducesByDepartureAndArea) {
    const Case c = GetParam();
    float orient = c.orient;
    EXPECT_FLOAT_EQ(ORIFAC(orient, c.prefor, c.sa), c.factor);
    EXPECT_EQ(orient, c.normalised);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OrientationFactor,
    ::testing::Values(Case{270, 270, 5000, 1.0f, 270},           // on the preferred orientation
                      Case{230, 270, 5000, 1.0f, 230},           // 40 degrees off: still none
                      Case{217.5f, 270, 1650, 0.9625f, 217.5f},  // 1 - 0.15 * 0.5 * 0.5
                      Case{180, 270, 3000, 0.85f, 180},          // 90 off, full size: the most
                      Case{205, 270, 20000, 0.85f, 205},         // 65 off reaches the most
                      Case{180, 270, 1650, 0.925f, 180},         // full departure, half size
                      Case{180, 270, 300, 1.0f, 180},            // 300 square miles: never reduced
                      Case{100, 280, 5000, 1.0f, 280},           // 100 is taken as 280
                      Case{330, 150, 5000, 1.0f, 150},           // 330 is taken as 150
                      Case{145, 315, 5000, 1.0f, 145},           // 170 apart counts as 10
                      Case{200, 0, 5000, 1.0f, 200},             // no HO card: 200 apart is -20
                      Case{240, 180, 3000, 0.88f, 240}));        // 60 off: 1 - 0.15 * 0.8

}  // namespace
}  // namespace kavri
