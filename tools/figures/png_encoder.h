// A PNG of an image in memory, 8-bit RGB, each row filtered against the
// one above and deflated with fixed codes and run-length matches of whole
// pixels: the figures are mostly flat colour, which this keeps small at a
// few instructions a pixel, where general deflate costs tens a byte.
#pragma once

#include <cstdint>

#include "figures/byte_sink.h"

namespace kavri::figures {

// The pixels as cairo keeps them: 32 bits each in native order, 0x00RRGGBB
// (the top byte is ignored), rows `stride` bytes apart.
struct PixelRows {
    const unsigned char* data = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
};

// Throws std::runtime_error when the image is empty or the sink refuses
// the bytes.
void encodePng(const PixelRows& image, const ByteSink& sink);

}  // namespace kavri::figures
