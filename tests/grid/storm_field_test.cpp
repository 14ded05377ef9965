#include "grid/storm_field.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "grid/cell_sampling.h"
#include "grid/grid_frame.h"

namespace kavri::grid {
namespace {

constexpr double kPi = std::numbers::pi;

// An isohyet of the family: axis ratio 2.5, area pi a b.
FieldIsohyet isohyet(double area) {
    const double b = std::sqrt(area / (2.5 * kPi));
    return {area, 2.5 * b, b};
}

// Three isohyets of 100, 400 and 900 square miles with depths 10, 6 and 2.
const std::vector<FieldIsohyet> kRings = {isohyet(100.0), isohyet(400.0), isohyet(900.0)};
const std::vector<double> kAreas = {100.0, 400.0, 900.0};
const std::vector<double> kDepths = {10.0, 6.0, 2.0};

TEST(StormField, DepthInsideBetweenAndOutsideTheIsohyets) {
    // Centre (3, -2), major axis 30 degrees east of north.
    const StormField field(kRings, 3.0, -2.0, 30.0);
    const double ux = std::sin(kPi / 6.0), uy = std::cos(kPi / 6.0);  // major axis
    const double a400 = kRings[1].semiMajorMiles, b400 = kRings[1].semiMinorMiles;
    struct Case {
        const char* where;
        double along, across, depth;
    };
    // Between the isohyets the depth is linear in the square root of the
    // area coordinate: sqrt(225) is half-way from 10 to 20.
    const double half = std::sqrt(225.0 / 400.0);
    const Case cases[] = {
        {"centre", 0.0, 0.0, 10.0},
        {"inside the innermost", 0.5 * kRings[0].semiMajorMiles, 0.0, 10.0},
        {"on the 400 along the major axis", a400, 0.0, 6.0},
        {"on the 400 along the minor axis", 0.0, b400, 6.0},
        {"half-way in root area, major axis", half * a400, 0.0, 8.0},
        {"half-way in root area, minor axis", 0.0, -half * b400, 8.0},
        {"on the outermost", kRings[2].semiMajorMiles * 0.999999, 0.0, 2.0},
        {"just outside the outermost", kRings[2].semiMajorMiles * 1.001, 0.0, 0.0},
        {"far away", 0.0, 100.0, 0.0},
    };
    for (const Case& c : cases) {
        // The minor axis is the major axis turned a quarter to the left.
        const double x = 3.0 + c.along * ux - c.across * uy;
        const double y = -2.0 + c.along * uy + c.across * ux;
        EXPECT_NEAR(field.depth(x, y, kDepths), c.depth, 1e-4) << c.where;
    }
}

TEST(StormField, VolumeRuleByHand) {
    // 2 * 900 + (10 - 6)(100 + 400 + 200)/3 + (6 - 2)(400 + 900 + 600)/3
    EXPECT_NEAR(volumeRule(kAreas, kDepths), 1800.0 + 2800.0 / 3.0 + 7600.0 / 3.0, 1e-9);
    // One isohyet: its depth over its area.
    EXPECT_DOUBLE_EQ(volumeRule(std::vector<double>{50.0}, std::vector<double>{3.0}), 150.0);
}

TEST(StormField, IntegralOverThePlaneIsTheVolumeRule) {
    // Isohyets of a storm: a storm-area row between two standard ones, a
    // depth rising outwards once, and the last depths zero.
    const std::vector<double> areas = {10, 25, 50, 100, 175, 300, 450, 700, 1000, 1500, 2150};
    const std::vector<double> depths = {31.0, 29.5, 27.0, 24.0, 24.5, 19.0,
                                        15.0, 9.0,  4.0,  0.0,  0.0};
    std::vector<FieldIsohyet> rings;
    for (double a : areas) rings.push_back(isohyet(a));
    for (double orientation : {0.0, 47.0, 135.0, 300.0}) {
        const StormField field(rings, 12.0, 40.0, orientation);
        const double reach = rings.back().semiMajorMiles + 1.0;
        const GridFrame frame =
            frameOver(12.0 - reach, 40.0 - reach, 12.0 + reach, 40.0 + reach, 0.0, 0.5);
        const CellWeights cells = sampleCells(
            frame, field, {}, [](std::vector<GridPoint>&) {}, 6);
        double volume = 0.0;
        for (std::size_t c = 0; c < frame.cells(); ++c) {
            const auto w = cells.of(c);
            for (std::size_t r = 0; r < areas.size(); ++r) {
                volume += w[r] * depths[r] * frame.cell * frame.cell;
            }
        }
        EXPECT_NEAR(volume / volumeRule(areas, depths), 1.0, 5e-4) << orientation;
    }
}

TEST(StormField, RefusesAreasThatShrink) {
    EXPECT_THROW(StormField({isohyet(400.0), isohyet(100.0)}, 0.0, 0.0, 0.0),
                 std::invalid_argument);
    EXPECT_THROW(StormField({}, 0.0, 0.0, 0.0), std::invalid_argument);
}

TEST(StormField, EqualAreasMakeAStepAtTheirEllipse) {
    // The storm-area row with the area of a standard isohyet but its own
    // depth: the depth steps there, and the volume rule counts the step.
    const std::vector<FieldIsohyet> rings = {isohyet(100.0), isohyet(400.0), isohyet(400.0),
                                             isohyet(900.0)};
    const std::vector<double> depths = {10.0, 7.0, 5.0, 2.0};
    const StormField field(rings, 0.0, 0.0, 0.0);
    const double b = rings[1].semiMinorMiles;
    EXPECT_NEAR(field.depth(0.0, 0.0, depths), 10.0, 1e-9);
    EXPECT_NEAR(field.depth(0.999 * b, 0.0, depths), 7.0, 0.01);  // the inner row's depth
    EXPECT_NEAR(field.depth(1.001 * b, 0.0, depths), 5.0, 0.01);  // the outer row's
}

}  // namespace
}  // namespace kavri::grid
