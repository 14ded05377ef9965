/*
 * Works out a storm centre for a basin outline and writes it as an SC card. cardCentroid and
 * insideOrOn first round coordinates to single precision, while pointInside computes with the
 * doubles it is given. centreCard returns the text together with the values that text reads back
 * as, so the two agree. The functions share no state.
 */
#include "basin/storm_centre.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "basin/card_fields.h"
#include "basin/errors.h"

namespace kavri::basin {
namespace {

// Rounds through float, which keeps about seven digits: 500000.123 becomes 500000.125.
std::vector<PlanePoint> asStored(const PlaneRing& ring) {
    std::vector<PlanePoint> out;
    for (const PlanePoint& p : ring) {
        out.push_back({static_cast<float>(p.x), static_cast<float>(p.y)});
    }
    return out;
}

std::string oneDecimal(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(static_cast<float>(value)));
    return text;
}

// The field of `value` that reads back printing as `value` does.
std::string centreField(double value, int width, double& read) {
    const std::optional<std::string> text = fixField(value, width);
    if (!text) {
        throw BasinError("the storm centre's coordinate " + std::to_string(value) +
                         " does not fit the SC card's field");
    }
    read = std::stod(*text);
    // If the field reads 12.35 for a value of 12.349, they print as 12.4 and 12.3. The unit of the
    // last decimal is 0.01 and the value lies below, so 12.34 is tried, which prints as 12.3.
    if (oneDecimal(read) == oneDecimal(value)) {
        return *text;
    }
    const std::size_t point = text->find('.');
    const double unit = std::pow(10.0, -static_cast<double>(text->size() - point - 1));
    const double moved = read + (value < read ? -unit : unit);
    const std::optional<std::string> other = fixField(moved, width, int(text->size() - point - 1));
    // The moved text must have the same length, or the card's columns would shift. Failing that,
    // the first text is kept, and `read` still holds its value.
    if (other && other->size() == text->size() &&
        oneDecimal(std::stod(*other)) == oneDecimal(value)) {
        read = std::stod(*other);
        return *other;
    }
    return *text;
}

}  // namespace

// Sums over the edges, the first one closing the ring from the last point. For the unit square,
// counter-clockwise, p1 = -2 and p2 = p3 = -3, so the area is 1 and the centroid (0.5, 0.5). A
// clockwise ring flips all signs and gives the same point; with area 0 the division is avoided.
PlanePoint cardCentroid(const PlaneRing& boundary) {
    const std::vector<PlanePoint> p = asStored(boundary);
    const std::size_t n = p.size();
    double p1 = 0.0, p2 = 0.0, p3 = 0.0;
    for (std::size_t k = 0; k < n; ++k) {
        const PlanePoint& a = p[(k + n - 1) % n];
        const PlanePoint& b = p[k];
        const double dx = b.x - a.x;
        p1 += dx * (b.y + a.y);
        p2 += dx * (b.y * b.y + b.y * a.y + a.y * a.y);
        p3 += dx * ((2.0 * a.x + b.x) * a.y + (2.0 * b.x + a.x) * b.y);
    }
    const double area = -p1 / 2.0;
    if (area == 0.0) {
        return centroid(boundary);
    }
    return {static_cast<float>(-p3 / (6.0 * area)), static_cast<float>(-p2 / (6.0 * area))};
}

bool insideOrOn(const PlaneRing& boundary, const PlanePoint& point) {
    const std::vector<PlanePoint> p = asStored(boundary);
    const double x = static_cast<float>(point.x), y = static_cast<float>(point.y);
    bool inside = false;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        const double xi = p[i].x, yi = p[i].y, xj = p[j].x, yj = p[j].y;
        const double cross = (xj - xi) * (y - yi) - (yj - yi) * (x - xi);
        // A point on the edge's line and within its box is on the outline, which the crossing
        // count below could not settle reliably.
        if (cross == 0.0 && std::min(xi, xj) <= x && x <= std::max(xi, xj) &&
            std::min(yi, yj) <= y && y <= std::max(yi, yj)) {
            return true;
        }
        // Counts crossings to the right of the point. An end exactly at y counts as below, so a
        // vertex is not counted twice, and a level edge is skipped before it could divide by zero.
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) {
            inside = !inside;
        }
    }
    return inside;
}

PlanePoint pointInside(const PlaneRing& boundary, const PlanePoint& near) {
    // Where the line crosses the outline, in order; between the first and
    // second crossing, the third and fourth, ... lies the inside.
    std::vector<double> crossings;
    for (std::size_t i = 0, j = boundary.size() - 1; i < boundary.size(); j = i++) {
        const PlanePoint& a = boundary[j];
        const PlanePoint& b = boundary[i];
        if ((a.y > near.y) != (b.y > near.y)) {
            crossings.push_back(a.x + (near.y - a.y) * (b.x - a.x) / (b.y - a.y));
        }
    }
    std::sort(crossings.begin(), crossings.end());
    PlanePoint best = near;
    double bestDistance = INFINITY;
    // Takes the middle of the inside stretch nearest to `near`: crossings 0, 2, 5, 9 with near.x =
    // 3 have middles 1 and 7, and 1 is taken. Without crossings `near` itself is returned.
    for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
        const double middle = (crossings[k] + crossings[k + 1]) / 2.0;
        const double distance = std::fabs(middle - near.x);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = {middle, near.y};
        }
    }
    return best;
}

// Each centreField call also fills its half of `asRead`, so text and values come from the same
// rounding.
CentreCard centreCard(const PlanePoint& centre) {
    CentreCard card;
    card.text = "SC" + centreField(centre.x, kFirstFieldWidth, card.asRead.x) +
                centreField(centre.y, kFieldWidth, card.asRead.y) + "\n";
    return card;
}

}  // namespace kavri::basin
