// Edges of a polygon that surely miss an ellipse centred on the origin, so
// that SEGELL need not be asked about them.
#pragma once

#include <algorithm>
#include <cmath>

namespace kavri {

struct Vertex {
    double x;
    double y;
};

// An edge surely misses the ellipse x^2/A^2 + y^2/B^2 = 1 when both ends lie
// well inside it (the ellipse is convex), both well beyond the same side of
// its bounding box, or both well outside it with no point of the edge, as
// SEGELL sees it (a line of slope 1000 or more as x = its first x), within
// 1 % of the ellipse (measured with the ellipse scaled to the unit circle).
// The margins (1 % of the axes) are far wider than the rounding of SEGELL's
// roots, so SEGELL finds no crossing on an edge passed over (nor does it on
// an edge with a coordinate that is not a number, passed over or not).
class EdgeScreen {
  public:
    EdgeScreen(double A, double B)
        : inverseA_(1.0 / A),
          inverseB_(1.0 / B),
          inverseA2_(1.0 / (A * A)),
          inverseB2_(1.0 / (B * B)),
          xBeyond_(1.01 * A),
          yBeyond_(1.01 * B) {}

    // The ellipse's equation at p: below 1 inside.
    double level(Vertex p) const { return p.x * p.x * inverseA2_ + p.y * p.y * inverseB2_; }

    // The edge p -> q, with the levels of its ends.
    bool missed(Vertex p, double levelP, Vertex q, double levelQ) const {
        if (levelP < kWellInside && levelQ < kWellInside) return true;
        if ((p.x > xBeyond_ && q.x > xBeyond_) || (p.x < -xBeyond_ && q.x < -xBeyond_) ||
            (p.y > yBeyond_ && q.y > yBeyond_) || (p.y < -yBeyond_ && q.y < -yBeyond_))
            return true;
        return levelP > kWellOutside && levelQ > kWellOutside && passesWide(p, q);
    }

    // Whether every point with x^2 <= maxX2 and y^2 <= maxY2 is well inside.
    bool holdsWhole(double maxX2, double maxY2) const {
        return maxX2 * inverseA2_ + maxY2 * inverseB2_ < kWellInside;
    }

    static constexpr double kWellInside = 0.98;    // (1 - 0.01)^2, rounded down
    static constexpr double kWellOutside = 1.021;  // (1 + 0.01)^2, rounded up

  private:
    double inverseA_;
    double inverseB_;

    // Whether the edge p -> q as SEGELL sees it stays beyond 1.01 times the
    // ellipse, in the frame where the ellipse is the unit circle.
    bool passesWide(Vertex p, Vertex q) const {
        const double slope = p.x == q.x ? 1000.0 : (q.y - p.y) / (q.x - p.x);
        const double qx = std::fabs(slope) < 1000.0 ? q.x : p.x;
        const double u = p.x * inverseA_;
        const double v = p.y * inverseB_;
        const double du = qx * inverseA_ - u;
        const double dv = q.y * inverseB_ - v;
        const double length2 = du * du + dv * dv;
        if (!(length2 > 0.0)) return false;
        const double t = std::clamp(-(u * du + v * dv) / length2, 0.0, 1.0);
        const double nu = u + t * du;
        const double nv = v + t * dv;
        return nu * nu + nv * nv > kWellOutside;
    }

    double inverseA2_;
    double inverseB2_;
    double xBeyond_;
    double yBeyond_;
};

}  // namespace kavri
