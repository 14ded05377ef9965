// Fw.d input against the C library's own conversion: random decimals of
// every length, with and without a point or an exponent, implied decimals
// and scale factors, must read as strtof and strtod round the same decimal
// (a single rounding, ties to even), also where few digits and a small
// power of ten allow one exact multiplication or division.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <tuple>

#include "common/format.h"
#include "common/format_input_fields.h"

namespace kavri::format_detail {
namespace {

struct Decimal {
    std::string field;      // as it stands in the record
    std::string canonical;  // the same number as digits, 'e' and exponent
};

// A number of `digits` digits with the point after `point` of them (no
// point when point < 0), an optional exponent, read with d implied decimals
// and scale k.
Decimal makeDecimal(std::mt19937_64& random, int digits, int point, int exponent, bool withExponent,
                    bool negative, int d, int k) {
    std::uniform_int_distribution<int> digit(0, 9);
    std::string mantissa;
    for (int i = 0; i < digits; ++i) mantissa += static_cast<char>('0' + digit(random));
    Decimal out;
    out.field = negative ? "-" : "";
    out.field += point < 0 ? mantissa : mantissa.substr(0, point) + "." + mantissa.substr(point);
    if (withExponent) out.field += "E" + std::to_string(exponent);
    const int fraction = point < 0 ? d : digits - point;
    const int power = -fraction + (withExponent ? exponent : -k);
    out.canonical = (negative ? "-" : "") + mantissa + "e" + std::to_string(power);
    return out;
}

TEST(RealFieldSweep, ReadsAsTheLibraryRoundsTheSameDecimal) {
    std::mt19937_64 random(1225);
    std::uniform_int_distribution<int> digitsOf(1, 18), exponentOf(-30, 30), small(-3, 3),
        coin(0, 1);
    for (int n = 0; n < 200000; ++n) {
        const int digits = n % 3 == 0 ? 1 + n % 8 : digitsOf(random);  // many short ones
        std::uniform_int_distribution<int> pointOf(-1, digits);
        const int point = pointOf(random);
        const bool withExponent = n % 5 == 0;
        const int exponent = n % 10 == 0 ? exponentOf(random) : small(random) * 4;
        const int d = n % 4 == 0 ? small(random) + 3 : 0;
        const int k = n % 6 == 0 ? small(random) : 0;
        const Decimal decimal =
            makeDecimal(random, digits, point, exponent, withExponent, coin(random) != 0, d, k);
        const float expectedFloat = std::strtof(decimal.canonical.c_str(), nullptr);
        const double expectedDouble = std::strtod(decimal.canonical.c_str(), nullptr);
        float f = -1.0f;
        double g = -1.0;
        const FieldStatus sf = readRealField(decimal.field, BlankMode::Null, d, k, f);
        const FieldStatus sg = readRealField(decimal.field, BlankMode::Null, d, k, g);
        if (sf == FieldStatus::OutOfRange) continue;  // beyond the largest REAL
        ASSERT_EQ(sf, FieldStatus::Ok) << decimal.field;
        ASSERT_EQ(sg, FieldStatus::Ok) << decimal.field;
        // Zero reads as +0 however it is written.
        ASSERT_EQ(std::bit_cast<uint32_t>(f),
                  std::bit_cast<uint32_t>(expectedFloat == 0.0f ? 0.0f : expectedFloat))
            << decimal.field << " d=" << d << " k=" << k << " as " << decimal.canonical;
        ASSERT_EQ(std::bit_cast<uint64_t>(g),
                  std::bit_cast<uint64_t>(expectedDouble == 0.0 ? 0.0 : expectedDouble))
            << decimal.field << " d=" << d << " k=" << k << " as " << decimal.canonical;
    }
}

TEST(RealFieldSweep, OneItemReadsAsTheFormatReadsIt) {
    // readRealItem against Format("(F8.0)") and Format("(F10.3)") on short,
    // blank-padded and bad fields, under both blank rules.
    const char* texts[] = {"",      "   12.5",  "12 5", "  -3",     "1.5E2", "  1.E-3",    "abc",
                           "1.2.3", "99999999", "-",    "  +7.25 ", "1e",    "12345678901"};
    for (BlankMode blanks : {BlankMode::Null, BlankMode::Zero}) {
        for (const auto& [width, decimals, text] :
             {std::tuple{8, 0, "(F8.0)"}, std::tuple{10, 3, "(F10.3)"}}) {
            const Format format = Format::constant(text);
            for (const char* t : texts) {
                float byFormat = 42.0f;
                StringRecords records({t});
                const bool formatOk = format.read(records, {&byFormat}, blanks).ok();
                float byItem = 42.0f;
                const bool itemOk = readRealItem(t, width, decimals, blanks, byItem);
                EXPECT_EQ(itemOk, formatOk) << text << " '" << t << "'";
                EXPECT_EQ(std::bit_cast<uint32_t>(byItem), std::bit_cast<uint32_t>(byFormat))
                    << text << " '" << t << "'";
            }
        }
    }
}

TEST(RealFieldSweep, PlainFieldsReadAtOnceAsTheFormatReadsThem) {
    // Taken: blanks, sign, digits and point to the end of the field; the
    // value is the one "(F8.0)" and "(F8.2)" read under either blank rule.
    // Declined: anything else, left to the general reading.
    struct Case {
        const char* text;
        bool plain;
    };
    const Case cases[] = {
        {"    12.5", true},  {"     -3.", true},  {"   +7.25", true},  {"00000000", true},
        {"-0000000", true},  {"    -0.0", true},  {"1234567.", true},  {"     .05", true},
        {"     123", true},  {"12345678", false}, {"  1.5   ", false}, {"   1 5  ", false},
        {"   1.5E2", false}, {"        ", false}, {"       -", false}, {"       .", false},
        {"   1.2.3", false}, {"     abc", false}, {"", false},
    };
    for (const auto& [decimals, text] : {std::tuple{0, "(F8.0)"}, std::tuple{2, "(F8.2)"}}) {
        const Format format = Format::constant(text);
        for (const Case& c : cases) {
            float plain = 42.0f;
            EXPECT_EQ(readPlainRealItem(c.text, decimals, plain), c.plain)
                << text << " '" << c.text << "'";
            if (!c.plain) {
                EXPECT_EQ(plain, 42.0f) << "declined, unchanged: '" << c.text << "'";
                continue;
            }
            for (BlankMode blanks : {BlankMode::Null, BlankMode::Zero}) {
                float byFormat = 42.0f;
                StringRecords records({c.text});
                ASSERT_TRUE(format.read(records, {&byFormat}, blanks).ok()) << c.text;
                EXPECT_EQ(std::bit_cast<uint32_t>(plain), std::bit_cast<uint32_t>(byFormat))
                    << text << " '" << c.text << "'";
            }
        }
    }
}

}  // namespace
}  // namespace kavri::format_detail
