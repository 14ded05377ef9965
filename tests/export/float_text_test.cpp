// The results file's float texts: the short route and the library's
// writing agree at the edges of the short route's range (the whole range
// is compared by bench's kavri_float_text_check), with texts worked out by
// hand.
#include "export/float_text.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace kavri {
namespace {

std::string textOf(float v) {
    std::array<char, 64> out{};
    return std::string(out.data(), writeFloatText(out.data(), v));
}

std::string libraryTextOf(float v) {
    std::array<char, 64> out{};
    return std::string(out.data(), writeFloatTextByLibrary(out.data(), v));
}

TEST(FloatText, EdgesOfTheShortRoute) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {12.5f, "12.5"},
        {-12.5f, "-12.5"},
        {0.1f, "0.1"},
        {0.05f, "0.05"},
        {3.0f, "3.0"},
        {4.0f, "4.0"},  // a power of two: uneven neighbours
        {1200.0f, "1200.0"},
        {6.5260777f, "6.5260777"},  // two multiples of 1e-7 read back as it
        {0.00012345f, "0.00012345"},
        {0.0001f, "0.0001"},  // just below 0.0001 as a float
        {1e-5f, "1e-05"},
        {999999.94f, "999999.94"},
        {1e6f, "1e+06"},
        {123456.0f, "123456.0"},
        {0.0f, "0.0"},
        {-0.0f, "-0.0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(textOf(c.value), c.text) << c.text;
        EXPECT_EQ(libraryTextOf(c.value), c.text) << c.text;
    }
}

}  // namespace
}  // namespace kavri
