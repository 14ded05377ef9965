#include "storm/geometry/ellbas.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "storm/geometry/arcsum.h"
#include "storm/geometry/crossings.h"
#include "storm/geometry/ellang.h"
#include "storm/geometry/real_value.h"
#include "storm/geometry/segell.h"
#include "storm/geometry/subang.h"
#include "storm/plot/plot.h"
#include "storm/plot/point_count.h"

namespace kavri {

namespace {

struct Point {
    double x;
    double y;
};

// The running sum plus the trapezoid term of the piece p -> q.
float withTerm(float sum, Point p, Point q) {
    return toReal(sum + (q.x + p.x) * (q.y - p.y));
}

float angleOf(Point q, float A, float B) {
    return ELLANG(toReal(q.x), toReal(q.y), A, B);
}

// Whether an edge surely misses the ellipse, so that SEGELL would find no
// crossing on it: both ends well inside (the ellipse is convex), or both
// well beyond the same side of its bounding box. The margins (1 % of the
// axes) are far wider than the rounding of SEGELL's roots, so no edge that
// SEGELL would find a crossing on is passed over. NaN is never passed over.
class EdgeScreen {
  public:
    EdgeScreen(double A, double B)
        : inverseA2_(1.0 / (A * A)),
          inverseB2_(1.0 / (B * B)),
          xBeyond_(1.01 * A),
          yBeyond_(1.01 * B) {}

    // Whether every point with x^2 <= maxX2 and y^2 <= maxY2 is well inside.
    bool holdsWhole(double maxX2, double maxY2) const {
        return maxX2 * inverseA2_ + maxY2 * inverseB2_ < kWellInside;
    }

    // The ellipse's equation at p: below 1 inside.
    double level(Point p) const { return p.x * p.x * inverseA2_ + p.y * p.y * inverseB2_; }

    bool missed(Point p, double levelP, Point q, double levelQ) const {
        if (levelP < kWellInside && levelQ < kWellInside) return true;
        return (p.x > xBeyond_ && q.x > xBeyond_) || (p.x < -xBeyond_ && q.x < -xBeyond_) ||
               (p.y > yBeyond_ && q.y > yBeyond_) || (p.y < -yBeyond_ && q.y < -yBeyond_);
    }

  private:
    static constexpr double kWellInside = 0.98;  // (1 - 0.01)^2, rounded down
    double inverseA2_;
    double inverseB2_;
    double xBeyond_;
    double yBeyond_;
};

// The winding sum of the polygon about the origin, edge by edge from the
// edge (point n -> point 1) on, one direction per vertex.
float windingSum(std::span<const float> X, std::span<const float> Y, int n) {
    float winding = 0.0f;
    float previous =
        directionOf(X[static_cast<std::size_t>(n - 1)], Y[static_cast<std::size_t>(n - 1)]);
    for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
        const float current = directionOf(X[i], Y[i]);
        winding += angleBetween(previous, current);
        previous = current;
    }
    return winding;
}

// A boundary that never enters the ellipse: the ellipse is whole inside the
// basin if the storm centre is (winding test), else the two do not overlap.
float wholeOrNothing(PlotState& plot, float A, float B, std::span<const float> X,
                     std::span<const float> Y, int n, PolygonMemo& memo) {
    constexpr float pi = 3.14159f;
    if (!memo.windingKnown) {
        memo.winding = windingSum(X, Y, n);
        memo.windingKnown = true;
    }
    if (std::fabs(memo.winding) > 0.01f) {
        PLTELL(plot, A, B);
        return A * B * pi;
    }
    return 0.0f;
}

// The largest x^2 and y^2 of the polygon's points.
void polygonExtent(std::span<const float> X, std::span<const float> Y, int n, PolygonMemo& memo) {
    double x2 = 0.0;
    double y2 = 0.0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
        const double x = X[i];
        const double y = Y[i];
        x2 = std::max(x2, x * x);
        y2 = std::max(y2, y * y);
    }
    memo.maxX2 = x2;
    memo.maxY2 = y2;
    memo.extentKnown = true;
}

// How near the origin the polygon's edges come, as SEGELL sees them: an
// edge it takes as vertical (x = its first x) may stand nearer by the
// change of x along it. -1 when a point is not a number.
void polygonClearance(std::span<const float> X, std::span<const float> Y, int n,
                      PolygonMemo& memo) {
    double nearest = std::numeric_limits<double>::infinity();
    for (int k = 1; k <= n; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        const auto j = static_cast<std::size_t>(k % n);
        const double x1 = X[i];
        const double y1 = Y[i];
        const double dx = X[j] - x1;
        const double dy = Y[j] - y1;
        const double length2 = dx * dx + dy * dy;
        const double t = length2 > 0.0 ? std::clamp(-(x1 * dx + y1 * dy) / length2, 0.0, 1.0) : 0.0;
        double d = std::hypot(x1 + t * dx, y1 + t * dy);
        if (std::fabs(dx) <= 0.002 * std::fabs(dy)) d -= std::fabs(dx);
        if (std::isnan(d)) {
            nearest = -1.0;
            break;
        }
        nearest = std::min(nearest, d);
    }
    memo.clearance = nearest;
    memo.clearanceKnown = true;
}

}  // namespace

float ELLBAS(PlotState& plot, float A, float B, std::span<const float> X, std::span<const float> Y,
             int16_t N, PolygonMemo* polygon) {
    const int n = pointCount(N, X.size(), Y.size());
    if (n < 3 || !(A > 0.0f) || !(B > 0.0f)) return 0.0f;
    const auto point = [&](int k) { return Point{X[k - 1], Y[k - 1]}; };

    // Point 1 is inside when it is nearer the centre than the ellipse is
    // along the line through both.
    LineRoots roots;
    Point q{};
    bool found = false;
    const Point first = point(1);
    SEGELL(first.x, first.y, 0.0, 0.0, A, B, q.x, q.y, found, true, roots);
    bool inside = std::hypot(first.x, first.y) < std::hypot(q.x, q.y);
    // Set while a traversal that began outside has not yet entered.
    bool wasOut = !inside;

    PolygonMemo local;
    PolygonMemo& memo = polygon != nullptr ? *polygon : local;
    const EdgeScreen screen(A, B);
    float sum = 0.0f;
    if (inside && polygon != nullptr) {
        if (!memo.extentKnown) polygonExtent(X, Y, n, memo);
        if (screen.holdsWhole(memo.maxX2, memo.maxY2)) {
            // Every point well inside: no edge meets the ellipse, and the
            // loop below would add the terms of all edges, edge 1 first.
            for (int k = 1; k <= n; ++k) sum = withTerm(sum, point(k), point(k % n + 1));
            return sum * 0.5f;
        }
    }
    if (!inside && polygon != nullptr) {
        // Every edge at least 1 % beyond the circle that holds the ellipse
        // meets it nowhere: the traversal would find no crossing and leave
        // everything as it is.
        if (!memo.clearanceKnown) polygonClearance(X, Y, n, memo);
        if (memo.clearance > 1.01 * std::max(A, B))
            return wholeOrNothing(plot, A, B, X, Y, n, memo);
    }
    Crossings crossings;
    int k = 1;
    int kStart = 1;
    // Each edge starts where the one before ended, also after a restart.
    Point p = first;
    double levelP = screen.level(p);
    while (true) {
        const int kn = k % n + 1;
        const Point pn = point(kn);
        const double levelN = screen.level(pn);
        found = false;
        if (!screen.missed(p, levelP, pn, levelN)) {
            SEGELL(p.x, p.y, pn.x, pn.y, A, B, q.x, q.y, found, true, roots);
        }
        if (!found) {
            if (inside) sum = withTerm(sum, p, pn);
        } else if (inside) {  // leaves the ellipse
            crossings.add(angleOf(q, A, B), Direction::Exit);
            sum = withTerm(sum, p, q);
            inside = false;
        } else {  // enters; it may leave again on the same edge
            crossings.add(angleOf(q, A, B), Direction::Entry);
            inside = true;
            Point q2{};
            bool found2 = false;
            SEGELL(q.x, q.y, pn.x, pn.y, A, B, q2.x, q2.y, found2, false, roots);
            if (wasOut) {
                // Start again right after this edge and go once round, so
                // that this edge comes last with its full handling.
                wasOut = false;
                sum = 0.0f;
                crossings.NI = 0;
                kStart = kn;
                inside = !found2;
                k = kn;
                p = pn;
                levelP = levelN;
                continue;
            }
            if (found2) {
                crossings.add(angleOf(q2, A, B), Direction::Exit);
                sum = withTerm(sum, q, q2);
                inside = false;
            } else {
                sum = withTerm(sum, q, pn);
            }
        }
        k = kn;
        p = pn;
        levelP = levelN;
        if (k == kStart) break;
    }

    if (wasOut) return wholeOrNothing(plot, A, B, X, Y, n, memo);
    if (crossings.NI > 0) sum += ARCSUM(plot, crossings, A, B);
    return sum * 0.5f;
}

}  // namespace kavri
