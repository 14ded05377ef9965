// The PNG encoder against libpng's decoder (through cairo): every pixel of
// images with flat areas, runs longer than one match, noise that gives
// literals, and widths of one pixel and of odd sizes comes back as it was.
#include "figures/png_encoder.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace kavri::figures {
namespace {

struct Reading {
    const std::string* bytes;
    std::size_t at = 0;
};

cairo_status_t readBytes(void* closure, unsigned char* data, unsigned int length) {
    auto* r = static_cast<Reading*>(closure);
    if (r->bytes->size() - r->at < length) {
        return CAIRO_STATUS_READ_ERROR;
    }
    std::memcpy(data, r->bytes->data() + r->at, length);
    r->at += length;
    return CAIRO_STATUS_SUCCESS;
}

// An image of the kind: 0 flat bands, 1 noise, 2 both, the top byte of each
// pixel set to show that it is ignored.
std::vector<uint32_t> image(int width, int height, int kind, std::mt19937& random) {
    std::vector<uint32_t> px(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint32_t v = (y / 7 % 3 == 0) ? 0xFFFFFF : (x < width / 3 ? 0x3A6C2F : 0xEEF5E6);
            if (kind == 1 || (kind == 2 && (x + y) % 11 < 3)) {
                v = random() & 0xFFFFFF;
            }
            px[static_cast<std::size_t>(y) * width + x] = v | 0xAB000000;
        }
    }
    return px;
}

TEST(PngEncoderTest, DecodesToTheSamePixels) {
    std::mt19937 random(7);
    for (const auto& [width, height, kind] : std::vector<std::array<int, 3>>{
             {1, 1, 0}, {1, 9, 1}, {5, 3, 2}, {300, 40, 0}, {301, 40, 1}, {257, 64, 2}}) {
        const std::vector<uint32_t> px = image(width, height, kind, random);
        std::string png;
        encodePng({reinterpret_cast<const unsigned char*>(px.data()), width, height, 4 * width},
                  [&](const unsigned char* data, unsigned int length) {
                      png.append(reinterpret_cast<const char*>(data), length);
                      return true;
                  });
        Reading r{&png};
        cairo_surface_t* s = cairo_image_surface_create_from_png_stream(readBytes, &r);
        ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS) << width << "x" << height;
        ASSERT_EQ(r.at, png.size());  // nothing after the end chunk
        ASSERT_EQ(cairo_image_surface_get_width(s), width);
        ASSERT_EQ(cairo_image_surface_get_height(s), height);
        const unsigned char* data = cairo_image_surface_get_data(s);
        const int stride = cairo_image_surface_get_stride(s);
        int wrong = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                uint32_t got = 0;
                std::memcpy(&got, data + y * stride + 4 * x, 4);
                wrong +=
                    (got & 0xFFFFFF) != (px[static_cast<std::size_t>(y) * width + x] & 0xFFFFFF);
            }
        }
        EXPECT_EQ(wrong, 0) << width << "x" << height << " kind " << kind;
        cairo_surface_destroy(s);
        if (kind == 0 && width >= 300) {
            EXPECT_LT(png.size(), px.size() / 20) << "flat colour is not kept small";
        }
    }
}

TEST(PngEncoderTest, ASinkThatRefusesTheBytesIsAnError) {
    const std::vector<uint32_t> px(100, 0xFFFFFF);
    EXPECT_THROW(encodePng({reinterpret_cast<const unsigned char*>(px.data()), 10, 10, 40},
                           [](const unsigned char*, unsigned int) { return false; }),
                 std::runtime_error);
    EXPECT_THROW(
        encodePng({nullptr, 0, 0, 0}, [](const unsigned char*, unsigned int) { return true; }),
        std::runtime_error);
}

}  // namespace
}  // namespace kavri::figures
