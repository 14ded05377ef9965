/*
 * Writes a scene as SVG text, item by item in scene order, so later items cover earlier ones.
 * svgDocument writes the items into a buffer first, because a shape registers its clip rectangle
 * with the shared Clips object as it is written; the collected definitions then go out ahead of
 * the buffer. Coordinates and sizes pass through num, and titles, texts, classes and shape ids
 * through xmlEscape. The id prefix goes on shape ids and clip ids alike.
 */
#include "figures/svg_writer.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>
#include <tuple>

#include "figures/coordinates.h"
#include "figures/safe_text.h"

namespace kavri::figures {

namespace {

std::string num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", drawable(v));
    std::string s = buf;
    // Trailing zeros go first and the point ends the trimming, so 12.50 becomes 12.5 and 100.00
    // becomes 100, not 1. A small negative such as -0.001 prints as -0.00, shrinks to -0 and is
    // returned as 0.
    while (s.find('.') != std::string::npos && (s.back() == '0' || s.back() == '.')) {
        const bool dot = s.back() == '.';
        s.pop_back();
        if (dot) {
            break;
        }
    }
    return s == "-0" ? "0" : s;
}

std::string colour(const Colour& c) {
    const auto byte = [](double v) {
        // Clamping keeps each channel to two hex digits; adding 0.5 rounds, so 0.5 gives 128,
        // written 80.
        return static_cast<int>(std::clamp(v, 0.0, 1.0) * 255 + 0.5);
    };
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
    return buf;
}

std::string paint(const char* what, const Colour& c) {
    std::string s = std::string(" ") + what + "=\"" + colour(c) + "\"";
    // The hex form has no alpha, so a translucent colour needs its own opacity attribute.
    if (c.a < 1) {
        s += std::string(" ") + what + "-opacity=\"" + num(c.a) + "\"";
    }
    return s;
}

std::string pathData(const Shape& s) {
    std::string d;
    for (std::size_t i = 0; i < s.points.size(); ++i) {
        d += (i == 0 ? "M" : " L") + num(s.points[i].x) + " " + num(s.points[i].y);
    }
    if (s.closed) {
        d += " Z";
    }
    return d;
}

// The clip rectangles, one id each.
class Clips {
  public:
    explicit Clips(std::string prefix) : prefix_(std::move(prefix)) {}
    std::string id(const Rect& r) {
        // Rectangles with exactly equal numbers share one clip path; a new one takes the next
        // number from the map's size and adds its definition at once.
        const auto key = std::make_tuple(r.x, r.y, r.width, r.height);
        auto found = ids_.find(key);
        if (found == ids_.end()) {
            const std::string name = prefix_ + "clip" + std::to_string(ids_.size() + 1);
            found = ids_.emplace(key, name).first;
            defs_ << "<clipPath id=\"" << name << "\"><rect x=\"" << num(r.x) << "\" y=\""
                  << num(r.y) << "\" width=\"" << num(r.width) << "\" height=\"" << num(r.height)
                  << "\"/></clipPath>";
        }
        return found->second;
    }
    std::string defs() const { return defs_.str(); }

  private:
    std::string prefix_;
    std::map<std::tuple<double, double, double, double>, std::string> ids_;
    std::ostringstream defs_;
};

void writeShape(std::ostream& out, const Shape& s, const std::string& prefix, Clips& clips) {
    // Leaving here also keeps an empty shape from registering its clip.
    if (s.points.empty()) {
        return;
    }
    out << "<path";
    if (!s.id.empty()) {
        out << " id=\"" << xmlEscape(prefix + s.id) << "\"";
    }
    if (!s.cls.empty()) {
        out << " class=\"" << xmlEscape(s.cls) << "\"";
    }
    out << " d=\"" << pathData(s) << "\"";
    out << (s.fill ? paint("fill", *s.fill) : std::string(" fill=\"none\""));
    if (s.stroke) {
        out << paint("stroke", s.stroke->colour) << " stroke-width=\"" << num(s.stroke->width)
            << "\" stroke-linejoin=\"round\"";
        if (!s.stroke->dashes.empty()) {
            out << " stroke-dasharray=\"";
            for (std::size_t i = 0; i < s.stroke->dashes.size(); ++i) {
                out << (i ? " " : "") << num(s.stroke->dashes[i]);
            }
            out << "\"";
        }
    }
    if (s.clip) {
        out << " clip-path=\"url(#" << clips.id(*s.clip) << ")\"";
    }
    out << "/>\n";
}

void writeText(std::ostream& out, const Text& t) {
    // Indexed by the Anchor value, so the order must match the enum.
    static constexpr const char* kAnchor[] = {"start", "middle", "end"};
    out << "<text x=\"" << num(t.at.x) << "\" y=\"" << num(t.at.y) << "\" font-size=\""
        << num(t.size) << "\" text-anchor=\"" << kAnchor[static_cast<int>(t.anchor)] << "\"";
    if (t.bold) {
        out << " font-weight=\"bold\"";
    }
    if (t.rotation != 0) {
        // The turn is about the anchor point, which therefore stays where it was placed.
        out << " transform=\"rotate(" << num(t.rotation) << " " << num(t.at.x) << " " << num(t.at.y)
            << ")\"";
    }
    // Opaque black is SVG's default fill and is left out.
    if (t.colour.r != 0 || t.colour.g != 0 || t.colour.b != 0 || t.colour.a != 1) {
        out << paint("fill", t.colour);
    }
    if (!t.cls.empty()) {
        out << " class=\"" << xmlEscape(t.cls) << "\"";
    }
    out << ">" << xmlEscape(t.text) << "</text>\n";
}

}  // namespace

std::string svgDocument(const Scene& scene, const std::string& idPrefix, bool inlineSvg) {
    Clips clips(idPrefix);
    std::ostringstream body;
    for (const Item& item : scene.items) {
        if (item.shape) {
            writeShape(body, *item.shape, idPrefix, clips);
        } else if (item.text) {
            writeText(body, *item.text);
        }
    }
    std::ostringstream out;
    // An XML declaration may stand only at the very start of a document, so inline SVG goes
    // without.
    if (!inlineSvg) {
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    }
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" << num(scene.width)
        << "\" height=\"" << num(scene.height) << "\" viewBox=\"0 0 " << num(scene.width) << " "
        << num(scene.height) << "\" font-family=\"" << kFontFamily
        << ", sans-serif\" role=\"img\">\n";
    out << "<title>" << xmlEscape(scene.title) << "</title>\n";
    out << "<defs>" << clips.defs() << "</defs>\n";
    // Drawn before the items, so that it lies behind them.
    out << "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    out << body.str() << "</svg>\n";
    return out.str();
}

}  // namespace kavri::figures
