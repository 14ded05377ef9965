#include "figures/text_metrics.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <memory>

#include "figures/safe_text.h"
#include "figures/scene.h"

namespace kavri::figures {

namespace {

// A one-pixel surface and its context, made for each measurement: the state
// a measurement needs stays with it.
struct Measure {
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface{
        cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1), cairo_surface_destroy};
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr{cairo_create(surface.get()),
                                                          cairo_destroy};
};

}  // namespace

double textWidth(const std::string& text, double size, bool bold) {
    const Measure m;
    const std::string valid = validUtf8(text);  // cairo refuses broken UTF-8 for good
    cairo_select_font_face(m.cr.get(), kFontFamily, CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(m.cr.get(), size);
    cairo_text_extents_t extents;
    cairo_text_extents(m.cr.get(), valid.c_str(), &extents);
    return extents.x_advance;
}

void releaseFonts() {
    cairo_debug_reset_static_data();
    FcFini();
}

}  // namespace kavri::figures
