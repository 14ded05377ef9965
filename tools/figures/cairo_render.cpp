/*
 * Draws a scene's shapes and texts with cairo, through one routine shared by the PNG and PDF
 * writers. Each writer makes a surface, draws on it and hands the bytes to the caller's sink: the
 * PNG through the encoder once the pixels are complete, the PDF through a callback that cairo
 * calls. Cairo keeps the first error in its objects, so the status is checked after a group of
 * calls rather than after each one.
 */
#include "figures/cairo_render.h"

#include <cairo-pdf.h>

#include <cmath>
#include <memory>
#include <stdexcept>

#include "figures/coordinates.h"
#include "figures/png_encoder.h"
#include "figures/safe_text.h"

namespace kavri::figures {

namespace {

void source(cairo_t* cr, const Colour& c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void drawShape(cairo_t* cr, const Shape& s) {
    if (s.points.empty()) {
        return;
    }
    // Keeps the clip, dashes and line width from reaching the next item.
    cairo_save(cr);
    if (s.clip) {
        cairo_rectangle(cr, drawable(s.clip->x), drawable(s.clip->y), drawable(s.clip->width),
                        drawable(s.clip->height));
        cairo_clip(cr);
    }
    cairo_new_path(cr);
    // The first cairo_line_to after cairo_new_path has no current point and acts as a move, so no
    // separate start is needed.
    for (const Point& p : s.points) {
        cairo_line_to(cr, drawable(p.x), drawable(p.y));
    }
    if (s.closed) {
        cairo_close_path(cr);
    }
    if (s.fill) {
        source(cr, *s.fill);
        // Preserved because the stroke below uses the same path.
        cairo_fill_preserve(cr);
    }
    if (s.stroke) {
        source(cr, s.stroke->colour);
        cairo_set_line_width(cr, s.stroke->width);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // A count of 0 turns dashing off, which gives a solid line.
        cairo_set_dash(cr, s.stroke->dashes.data(), static_cast<int>(s.stroke->dashes.size()), 0);
        cairo_stroke(cr);
    }
    // Save and restore do not cover the path, so one left by a fill without a stroke is dropped
    // here.
    cairo_new_path(cr);
    cairo_restore(cr);
}

void drawText(cairo_t* cr, const Text& t) {
    const std::string text = validUtf8(t.text);
    cairo_save(cr);
    cairo_select_font_face(cr, kFontFamily, CAIRO_FONT_SLANT_NORMAL,
                           t.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, t.size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // Moving before turning makes the text rotate about its anchor point. The shift then runs
    // along the turned baseline: a centred text with an advance of 80 starts at -40.
    cairo_translate(cr, drawable(t.at.x), drawable(t.at.y));
    cairo_rotate(cr, t.rotation * M_PI / 180.0);
    const double shift = t.anchor == Anchor::kStart    ? 0
                         : t.anchor == Anchor::kMiddle ? -e.x_advance / 2
                                                       : -e.x_advance;
    cairo_move_to(cr, shift, 0);
    source(cr, t.colour);
    cairo_show_text(cr, text.c_str());
    cairo_restore(cr);
}

// A refusal by the sink becomes a cairo write error, which writePdf finds in the surface's status.
// The closure is the address of the caller's sink, so that must outlive the writing.
cairo_status_t toSink(void* closure, const unsigned char* data, unsigned int length) {
    const auto* sink = static_cast<const ByteSink*>(closure);
    return (*sink)(data, length) ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

void check(cairo_status_t status, const char* what) {
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(std::string(what) + ": " + cairo_status_to_string(status));
    }
}

}  // namespace

void drawScene(cairo_t* cr, const Scene& scene) {
    cairo_save(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_restore(cr);
    // Items are painted in list order, later ones over earlier ones.
    for (const Item& item : scene.items) {
        if (item.shape) {
            drawShape(cr, *item.shape);
        } else if (item.text) {
            drawText(cr, *item.text);
        }
    }
}

int pngHeight(const Scene& scene, int widthPixels) {
    const double h = std::round(widthPixels * scene.height / scene.width);
    // A scene width of 0 gives infinity or NaN, which must not reach the cast. Otherwise a scene
    // of 800 by 500 at 1600 pixels gives 1000.
    if (!std::isfinite(h)) {
        return 1;
    }
    return static_cast<int>(std::clamp(h, 1.0, 32767.0));
}

void writePng(const Scene& scene, int widthPixels, const ByteSink& sink) {
    const int height = pngHeight(scene, widthPixels);
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, widthPixels, height),
                    cairo_surface_destroy);
    check(cairo_surface_status(surface.get()), "cannot make the image");
    Context cr(cairo_create(surface.get()), cairo_destroy);
    // A zero or infinite scale would put the context in an error state, so such a scene is drawn
    // unscaled.
    if (scene.width > 0 && std::isfinite(scene.width)) {
        cairo_scale(cr.get(), widthPixels / scene.width, widthPixels / scene.width);
    }
    drawScene(cr.get(), scene);
    check(cairo_status(cr.get()), "cannot draw the image");
    // Cairo asks for a flush before its pixel memory is read directly.
    cairo_surface_flush(surface.get());
    encodePng({cairo_image_surface_get_data(surface.get()), widthPixels, height,
               cairo_image_surface_get_stride(surface.get())},
              sink);
}

void writePdf(const Scene& scene, const ByteSink& sink) {
    Surface surface(cairo_pdf_surface_create_for_stream(toSink, const_cast<ByteSink*>(&sink),
                                                        scene.width, scene.height),
                    cairo_surface_destroy);
    check(cairo_surface_status(surface.get()), "cannot make the PDF");
    Context cr(cairo_create(surface.get()), cairo_destroy);
    drawScene(cr.get(), scene);
    check(cairo_status(cr.get()), "cannot draw the PDF");
    // The context is released before the surface is finished. Finishing writes out what is still
    // pending, so only the check after it can tell of a late refusal by the sink.
    cr.reset();
    cairo_surface_finish(surface.get());
    check(cairo_surface_status(surface.get()), "cannot write the PDF");
}

}  // namespace kavri::figures
