/*
 * Measures and reshapes rings and paths of plane points. Loops over a ring close it by taking the
 * index modulo its size, so no closing point is stored. Area and centroid work relative to the
 * first point, and the two densifying functions share one helper that cuts a single edge.
 */
#include "basin/plane_ring.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace kavri::basin {

double signedArea(const PlaneRing& ring) {
    // Relative to the first point, which keeps the sums small for rings far
    // from the origin.
    if (ring.size() < 3) {
        return 0.0;
    }
    const PlanePoint o = ring.front();
    double twice = 0.0;
    // Each step adds twice the signed area of a triangle with the first point as its corner. The
    // unit square gives 1 + 1 = 2, halved to 1.
    for (std::size_t i = 1; i + 1 < ring.size(); ++i) {
        const double x0 = ring[i].x - o.x, y0 = ring[i].y - o.y;
        const double x1 = ring[i + 1].x - o.x, y1 = ring[i + 1].y - o.y;
        twice += x0 * y1 - x1 * y0;
    }
    return twice / 2.0;
}

PlanePoint centroid(const PlaneRing& ring) {
    if (ring.empty()) {
        return {};
    }
    const PlanePoint o = ring.front();
    double twice = 0.0, sx = 0.0, sy = 0.0, mx = 0.0, my = 0.0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const PlanePoint& p = ring[i];
        const PlanePoint& q = ring[(i + 1) % ring.size()];
        const double x0 = p.x - o.x, y0 = p.y - o.y, x1 = q.x - o.x, y1 = q.y - o.y;
        const double cross = x0 * y1 - x1 * y0;
        twice += cross;
        sx += (x0 + x1) * cross;
        sy += (y0 + y1) * cross;
        mx += x0;
        my += y0;
    }
    // A ring folded onto itself has no area to divide by, so the mean of its points stands in.
    if (twice == 0.0) {
        const double n = static_cast<double>(ring.size());
        return {o.x + mx / n, o.y + my / n};
    }
    // The usual divisor is six times the area, and `twice` already holds two of them. For a
    // clockwise ring both sums change sign, so the result is the same.
    return {o.x + sx / (3.0 * twice), o.y + sy / (3.0 * twice)};
}

double perimeter(const PlaneRing& ring) {
    double sum = 0.0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const PlanePoint& a = ring[i];
        const PlanePoint& b = ring[(i + 1) % ring.size()];
        sum += std::hypot(b.x - a.x, b.y - a.y);
    }
    return sum;
}

double diagonal(const PlaneRing& ring) {
    if (ring.empty()) {
        return 0.0;
    }
    double x0 = ring.front().x, x1 = x0, y0 = ring.front().y, y1 = y0;
    for (const PlanePoint& p : ring) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return std::hypot(x1 - x0, y1 - y0);
}

PlaneRing withoutRepeats(const PlaneRing& ring) {
    PlaneRing out;
    out.reserve(ring.size());
    for (const PlanePoint& p : ring) {
        if (out.empty() || p.x != out.back().x || p.y != out.back().y) {
            out.push_back(p);
        }
    }
    // Loops because several points at the end may equal the first. One point is always left, even
    // when all are the same.
    while (out.size() > 1 && out.back().x == out.front().x && out.back().y == out.front().y) {
        out.pop_back();
    }
    return out;
}

namespace {

// The points from `a` towards `b`, `b` left out.
void addEdge(const PlanePoint& a, const PlanePoint& b, double maxLength,
             std::vector<PlanePoint>& out) {
    // An edge of 10 with a maxLength of 4 gives 3 pieces, starting at 0, 3.33 and 6.67. The cap of
    // 100000 bounds memory and keeps the cast in range; beyond it pieces may be longer than
    // maxLength. An edge of no length still yields its point `a`.
    const double pieces = std::ceil(std::hypot(b.x - a.x, b.y - a.y) / maxLength);
    const long n = pieces > 1.0 ? static_cast<long>(std::min(pieces, 1e5)) : 1;
    for (long k = 0; k < n; ++k) {
        const double t = double(k) / double(n);
        out.push_back({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)});
    }
}

}  // namespace

PlaneRing densified(const PlaneRing& ring, double maxLength) {
    // Written as a negation so that NaN, too, returns the ring unchanged.
    if (!(maxLength > 0.0)) {
        return ring;
    }
    PlaneRing out;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        addEdge(ring[i], ring[(i + 1) % ring.size()], maxLength, out);
    }
    return out;
}

std::vector<PlanePoint> densifiedPath(const std::vector<PlanePoint>& path, double maxLength) {
    if (!(maxLength > 0.0) || path.size() < 2) {
        return path;
    }
    std::vector<PlanePoint> out;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        addEdge(path[i], path[i + 1], maxLength, out);
    }
    // Each edge leaves out its far end, so the path's last point has to be added here.
    out.push_back(path.back());
    return out;
}

PlaneRing counterClockwise(PlaneRing ring) {
    if (signedArea(ring) < 0.0) {
        std::reverse(ring.begin(), ring.end());
    }
    return ring;
}

}  // namespace kavri::basin
