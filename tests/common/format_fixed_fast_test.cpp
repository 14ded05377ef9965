// Fw.d's fast route (the scaled value rounded as an integer) against the
// exact decimal expansion: a table of the cases at its edges, worked out by
// hand, and a deterministic sweep of many values and field shapes.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "common/format_output_fields.h"

namespace kavri::format_detail {
namespace {

// The fast route's field, or "(none)" where it does not apply.
std::string fast(double value, int width, int decimals, int scale, bool plus) {
    std::string field(static_cast<std::size_t>(width), '?');
    return fastFixedField(value, decimals, scale, plus, field) ? field : "(none)";
}

struct Case {
    double value;
    int width;
    int decimals;
    int scale;
    bool plus;
    const char* expected;
    bool fastRoute;  // whether the fast route applies
};

TEST(FixedFieldFastRoute, EdgesOfTheRouteMatchTheExactExpansion) {
    const Case cases[] = {
        // Binary ties are rounded away from zero.
        {0.125, 5, 2, 0, false, " 0.13", true},
        {-0.125, 5, 2, 0, false, "-0.13", true},
        {0.375, 4, 2, 0, false, "0.38", true},
        {2.5, 3, 0, 0, false, " 3.", true},
        {-2.5, 3, 0, 0, false, "-3.", true},
        {0.5, 2, 0, 0, false, "1.", true},
        // Decimal "ties" that are not ties in binary go by the binary value:
        // 1.005 is 1.00499999999999989..., 9.995 is 9.99499999999999921...
        {1.005, 5, 2, 0, false, " 1.00", true},
        {9.995, 5, 2, 0, false, " 9.99", true},
        {1.015625, 7, 5, 0, false, "1.01563", true},
        // Zero: no sign for -0, a sign for a negative value shown as zero.
        {-0.0, 5, 2, 0, false, " 0.00", true},
        {-0.001, 5, 2, 0, false, "-0.00", true},
        {-0.004, 4, 2, 0, false, "-.00", true},
        {0.004, 3, 2, 0, false, ".00", true},
        {0.0, 1, 0, 0, false, "*", true},
        {5e-324, 5, 2, 0, false, " 0.00", true},
        // Fields too narrow, and a carry into a new digit.
        {123.456, 5, 2, 0, false, "*****", true},
        {99.96, 5, 1, 0, false, "100.0", true},
        {99.96, 4, 1, 0, false, "****", true},
        {7.0, 2, 0, 0, false, "7.", true},
        {12.0, 2, 0, 0, false, "**", true},
        {-1.0, 2, 0, 0, false, "**", true},
        // Up to the exact-integer limit 2^52 and beyond it.
        {4503599627370495.5, 20, 0, 0, false, "   4503599627370496.", true},
        {4503599627370495.0, 20, 0, 0, false, "   4503599627370495.", true},
        {4503599627370496.0, 20, 0, 0, false, "   4503599627370496.", false},
        {4503599627370497.0, 20, 0, 0, false, "   4503599627370497.", false},
        {450359962737.0496, 20, 4, 0, false, "   450359962737.0496", false},
        {45035996273.70496, 20, 4, 0, false, "    45035996273.7050", true},
        // Large d: 10^22 is the last power of ten a double holds exactly.
        {1e-20, 30, 22, 0, false, "      0.0000000000000000000100", true},
        {1e-20, 30, 23, 0, false, "     0.00000000000000000001000", false},
        // Scale factors and the plus sign.
        {1.2345, 8, 3, 1, false, "  12.345", true},
        {1234.5, 8, 3, -2, false, "  12.345", true},
        {1.5, 5, 1, 0, true, " +1.5", true},
        {0.25, 3, 1, 0, true, "+.3", true},
        {1e300, 10, 2, 0, false, "**********", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " F" + std::to_string(c.width) + "." +
                     std::to_string(c.decimals) + " " + std::to_string(c.scale) + "P");
        const std::string exact = exactFixedField(c.value, c.width, c.decimals, c.scale, c.plus);
        EXPECT_EQ(exact, c.expected);
        EXPECT_EQ(fixedField(c.value, c.width, c.decimals, c.scale, c.plus), c.expected);
        EXPECT_EQ(fast(c.value, c.width, c.decimals, c.scale, c.plus),
                  c.fastRoute ? c.expected : "(none)");
    }
}

TEST(FixedFieldFastRoute, AgreesWithTheExactExpansionOverASweep) {
    std::mt19937_64 random(20261225);
    std::uniform_int_distribution<uint64_t> bits;
    std::uniform_int_distribution<int> decade(-25, 17), decimalsOf(0, 25), widthOf(1, 40),
        scaleOf(-3, 3), kind(0, 5);
    std::uniform_int_distribution<int64_t> integer(0, int64_t{1} << 53);
    int compared = 0;
    for (int n = 0; n < 300000; ++n) {
        double value = 0.0;
        switch (kind(random)) {
            case 0:  // any float
                value = std::bit_cast<float>(static_cast<uint32_t>(bits(random)));
                break;
            case 1:  // any double
                value = std::bit_cast<double>(bits(random));
                break;
            case 2:  // a decimal of few digits, as a float
                value = static_cast<float>(static_cast<double>(integer(random) % 100000) *
                                           std::pow(10.0, -decimalsOf(random) % 8));
                break;
            case 3:  // an exact binary tie at some decimal place
                value = std::ldexp(static_cast<double>(integer(random) % 4096 * 2 + 1),
                                   -decimalsOf(random) % 12);
                break;
            case 4:  // near the exact-integer limit for some power of ten
                value = std::nextafter(0x1p52 / std::pow(10.0, decimalsOf(random) % 23),
                                       (n & 1) != 0 ? 0.0 : 1e300) *
                        (1.0 + static_cast<double>(integer(random) % 5 - 2) * 0x1p-52);
                break;
            default:  // any magnitude
                value = std::ldexp(static_cast<double>(integer(random)), decade(random) - 53) *
                        std::pow(10.0, decade(random) % 5);
                break;
        }
        if ((n & 2) != 0) value = -value;
        const int width = widthOf(random);
        const int decimals = decimalsOf(random) % std::max(width, 1);
        const int scale = n % 4 == 0 ? scaleOf(random) : 0;
        const bool plus = n % 7 == 0;
        std::string field(static_cast<std::size_t>(width), '?');
        if (!fastFixedField(value, decimals, scale, plus, field)) continue;
        ++compared;
        ASSERT_EQ(field, exactFixedField(value, width, decimals, scale, plus))
            << "value " << value << " (bits " << std::bit_cast<uint64_t>(value) << ") F" << width
            << "." << decimals << " " << scale << "P" << (plus ? " SP" : "");
    }
    // Most of the sweep must have taken the fast route to be worth anything.
    EXPECT_GT(compared, 150000);
}

// The REAL route into the record: into a field of '?' (blanks written too)
// and into one of blanks (only the number written), else "(none)".
std::string realField(float value, int width, int decimals, int scale, bool plus, char fill) {
    std::string field(static_cast<std::size_t>(width), fill);
    return fixedInPlace(value, decimals, scale, plus, field.data(), field.size(), fill == ' ')
               ? field
               : "(none)";
}

void expectRealRoute(float value, int width, int decimals, int scale, bool plus) {
    const std::string exact =
        exactFixedField(static_cast<double>(value), width, decimals, scale, plus);
    for (const char fill : {'?', ' '}) {
        const std::string field = realField(value, width, decimals, scale, plus, fill);
        if (field == "(none)") {
            // Only where d + k is outside 0..22, or the scaled value is not
            // finite and below 2^52.
            const int power = decimals + scale;
            ASSERT_FALSE(power >= 0 && power <= 22 && std::isfinite(value) &&
                         std::fabs(static_cast<double>(value)) * std::pow(10.0, power) < 0x1p51)
                << value << " F" << width << "." << decimals;
            continue;
        }
        ASSERT_EQ(field, exact) << "value " << value << " (bits " << std::bit_cast<uint32_t>(value)
                                << ") F" << width << "." << decimals << " " << scale << "P"
                                << (plus ? " SP" : "") << " fill '" << fill << "'";
    }
}

TEST(FixedFieldFastRoute, RealsAgreeWithTheExactExpansionAtEveryTie) {
    // A REAL is a tie at d decimals exactly when it is an odd multiple of
    // 2^-(d+1): every such value with a small odd part, each side of zero,
    // at the decimals where it is a tie and one more and one fewer.
    for (int d = 0; d <= 12; ++d) {
        for (int odd = 1; odd < 8192; odd += 2) {
            const float tie = std::ldexp(static_cast<float>(odd), -(d + 1));
            for (const int shown : {d - 1, d, d + 1}) {
                if (shown < 0) continue;
                expectRealRoute(tie, 24, shown, 0, false);
                expectRealRoute(-tie, 24, shown, 0, false);
            }
        }
    }
}

TEST(FixedFieldFastRoute, RealsAgreeWithTheExactExpansionOverASweep) {
    std::mt19937_64 random(20270103);
    std::uniform_int_distribution<uint32_t> bits;
    std::uniform_int_distribution<int> decimalsOf(0, 14), widthOf(1, 30), scaleOf(-3, 3),
        kind(0, 3);
    std::uniform_int_distribution<int32_t> digits(0, 9999999);
    for (int n = 0; n < 200000; ++n) {
        float value = 0.0f;
        switch (kind(random)) {
            case 0:  // any REAL
                value = std::bit_cast<float>(bits(random));
                break;
            case 1:  // a decimal of a few digits, as the cards give them
                value = static_cast<float>(static_cast<double>(digits(random)) *
                                           std::pow(10.0, -(n % 8)));
                break;
            case 2:  // a neighbour of such a decimal
                value = std::nextafter(
                    static_cast<float>(static_cast<double>(digits(random) % 10000) / 1000.0),
                    (n & 1) != 0 ? 0.0f : 1e30f);
                break;
            default:  // the largest mantissas over a wide range
                value = std::ldexp(static_cast<float>(0xFFFFFF - digits(random) % 64),
                                   decimalsOf(random) * 3 - 40);
                break;
        }
        if ((n & 2) != 0) value = -value;
        const int width = widthOf(random);
        expectRealRoute(value, width, decimalsOf(random) % width, n % 4 == 0 ? scaleOf(random) : 0,
                        n % 7 == 0);
    }
}

}  // namespace
}  // namespace kavri::format_detail
