// A scene drawn with cairo: onto a context, into a PNG of a given width, or
// into a one-page PDF. The bytes go to a callback, so that the caller
// decides where they land.
#pragma once

#include <cairo.h>

#include "figures/byte_sink.h"
#include "figures/scene.h"

namespace kavri::figures {

void drawScene(cairo_t* cr, const Scene& scene);

// Throws std::runtime_error when cairo fails or the sink refuses the bytes.
void writePng(const Scene& scene, int widthPixels, const ByteSink& sink);
void writePdf(const Scene& scene, const ByteSink& sink);

// The PNG's height for a width: the scene's proportions, at least 1.
int pngHeight(const Scene& scene, int widthPixels);

}  // namespace kavri::figures
