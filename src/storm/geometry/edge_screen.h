// Edges of a polygon that surely miss an ellipse centred on the origin, so
// that SEGELL need not be asked about them.
#pragma once

namespace kavri {

struct Vertex {
    double x;
    double y;
};

// An edge surely misses the ellipse x^2/A^2 + y^2/B^2 = 1 when both ends lie
// well inside it (the ellipse is convex), or both well beyond the same side
// of its bounding box. The margins (1 % of the axes) are far wider than the
// rounding of SEGELL's roots, also for a line SEGELL takes as vertical, so
// SEGELL finds no crossing on an edge passed over (nor does it on an edge
// with a coordinate that is not a number, passed over or not).
class EdgeScreen {
  public:
    EdgeScreen(double A, double B)
        : inverseA2_(1.0 / (A * A)),
          inverseB2_(1.0 / (B * B)),
          xBeyond_(1.01 * A),
          yBeyond_(1.01 * B) {}

    // The ellipse's equation at p: below 1 inside.
    double level(Vertex p) const { return p.x * p.x * inverseA2_ + p.y * p.y * inverseB2_; }

    // The edge p -> q, with the levels of its ends.
    bool missed(Vertex p, double levelP, Vertex q, double levelQ) const {
        if (levelP < kWellInside && levelQ < kWellInside) return true;
        return (p.x > xBeyond_ && q.x > xBeyond_) || (p.x < -xBeyond_ && q.x < -xBeyond_) ||
               (p.y > yBeyond_ && q.y > yBeyond_) || (p.y < -yBeyond_ && q.y < -yBeyond_);
    }

    // Whether every point with x^2 <= maxX2 and y^2 <= maxY2 is well inside.
    bool holdsWhole(double maxX2, double maxY2) const {
        return maxX2 * inverseA2_ + maxY2 * inverseB2_ < kWellInside;
    }

  private:
    static constexpr double kWellInside = 0.98;  // (1 - 0.01)^2, rounded down
    double inverseA2_;
    double inverseB2_;
    double xBeyond_;
    double yBeyond_;
};

}  // namespace kavri
