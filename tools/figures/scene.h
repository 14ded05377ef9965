// A figure as a list of drawn items in figure coordinates (points, y down),
// written as SVG by svg_writer and rendered by cairo for PNG and PDF. Each
// item may carry a class and an id, which the SVG keeps.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "figures/results.h"

namespace kavri::figures {

struct Colour {
    double r = 0;
    double g = 0;
    double b = 0;
    double a = 1;
};

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    bool contains(Point p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    bool overlaps(const Rect& o) const {
        return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
    }
};

struct Stroke {
    Colour colour;
    double width = 1;
    std::vector<double> dashes;
};

// A polyline or polygon, optionally clipped to a rectangle.
struct Shape {
    std::vector<Point> points;
    bool closed = false;
    std::optional<Colour> fill;
    std::optional<Stroke> stroke;
    std::optional<Rect> clip;
    std::string cls;
    std::string id;
};

enum class Anchor { kStart, kMiddle, kEnd };

struct Text {
    std::string text;  // UTF-8
    Point at;          // the baseline's anchor point
    double size = 10;
    Anchor anchor = Anchor::kStart;
    bool bold = false;
    double rotation = 0;  // degrees, clockwise on the page
    Colour colour;
    std::string cls;
};

struct Item {
    std::optional<Shape> shape;
    std::optional<Text> text;
};

struct Scene {
    double width = 0;
    double height = 0;
    std::string title;  // the figure's title, also the SVG's <title>
    std::vector<Item> items;

    void add(Shape s) { items.push_back({std::move(s), std::nullopt}); }
    void add(Text t) { items.push_back({std::nullopt, std::move(t)}); }
};

// The fonts the figures are drawn and measured with.
inline constexpr const char* kFontFamily = "DejaVu Sans";

}  // namespace kavri::figures
