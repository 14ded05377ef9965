#include "storm/geometry/ellbas.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "storm/geometry/arcsum.h"
#include "storm/geometry/crossings.h"
#include "storm/geometry/edge_reach.h"
#include "storm/geometry/edge_screen.h"
#include "storm/geometry/ellang.h"
#include "storm/geometry/point_count.h"
#include "storm/geometry/real_value.h"
#include "storm/geometry/segell.h"

namespace kavri {

namespace {

using Point = Vertex;

// The running sum plus the trapezoid term of the piece p -> q.
float withTerm(float sum, Point p, Point q) {
    return toReal(sum + (q.x + p.x) * (q.y - p.y));
}

float angleOf(Point q, float A, float B) {
    return ELLANG(toReal(q.x), toReal(q.y), A, B);
}

// A boundary that never enters the ellipse: the ellipse is whole inside the
// basin if the storm centre is (winding test), else the two do not overlap.
float wholeOrNothing(IsohyetDrawing* drawing, const EllbasRequest& clip, PolygonMemo& memo) {
    const float A = clip.A;
    const float B = clip.B;
    constexpr float pi = 3.14159f;
    if (std::fabs(memo.winding(clip.X, clip.Y, clip.N)) > 0.01f) {
        if (drawing != nullptr) drawing->wholeEllipse(A, B);
        return A * B * pi;
    }
    return 0.0f;
}

// The edges of a polygon as the traversal asks for them: the ellipse's
// equation at a point, whether SEGELL may find a crossing on edge k (point
// k -> point k+1, with the equation at both ends) and the edge's trapezoid
// term added to a sum.
class ScreenedEdges {
  public:
    ScreenedEdges(float A, float B) : screen_(A, B) {}
    double level(Point p) const { return screen_.level(p); }
    bool mayCross(Point p, double levelP, Point q, double levelQ) const {
        return !screen_.missed(p, levelP, q, levelQ);
    }
    float withTerm(float sum, int, Point p, Point q) const { return kavri::withTerm(sum, p, q); }

  private:
    EdgeScreen screen_;
};

// The same with the terms a memo keeps.
class ReachedEdges : public ScreenedEdges {
  public:
    ReachedEdges(const std::vector<EdgeReach>& reaches, float A, float B)
        : ScreenedEdges(A, B), reaches_(reaches) {}
    float withTerm(float sum, int k, Point, Point) const {
        return toReal(sum + reaches_[static_cast<std::size_t>(k - 1)].term);
    }

  private:
    const std::vector<EdgeReach>& reaches_;
};

// Clips the boundary to the ellipse from point 1 on (inside: whether point 1
// is), summing the pieces inside and the arcs that close them.
template <class Edges>
float traverse(const EllbasRequest& clip, bool inside, PolygonMemo& memo, IsohyetDrawing* drawing,
               const Edges& edges) {
    const float A = clip.A;
    const float B = clip.B;
    const std::span<const float> X = clip.X;
    const std::span<const float> Y = clip.Y;
    const int n = clip.N;
    const auto point = [&](int k) { return Point{X[k - 1], Y[k - 1]}; };
    // Set while a traversal that began outside has not yet entered.
    bool wasOut = !inside;
    LineRoots roots;
    Point q{};
    bool found = false;
    float sum = 0.0f;
    Crossings crossings;
    int k = 1;
    int kStart = 1;
    // Each edge starts where the one before ended, also after a restart.
    Point p = point(1);
    double levelP = edges.level(p);
    while (true) {
        const int kn = k == n ? 1 : k + 1;
        const Point pn = point(kn);
        const double levelN = edges.level(pn);
        found = false;
        if (edges.mayCross(p, levelP, pn, levelN)) {
            SEGELL(p.x, p.y, pn.x, pn.y, A, B, q.x, q.y, found, true, roots);
        }
        if (!found) {
            if (inside) sum = edges.withTerm(sum, k, p, pn);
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

    if (wasOut) return wholeOrNothing(drawing, clip, memo);
    if (crossings.NI > 0) sum += ARCSUM(crossings, A, B, drawing);
    return sum * 0.5f;
}

}  // namespace

float ELLBAS(const EllbasRequest& request, PolygonMemo* polygon, IsohyetDrawing* drawing) {
    const float A = request.A;
    const float B = request.B;
    const std::span<const float> X = request.X;
    const std::span<const float> Y = request.Y;
    const int16_t N = request.N;
    const int n = pointCount(N, X.size(), Y.size());
    if (n < 3 || !(A > 0.0f) || !(B > 0.0f)) return 0.0f;
    // The points the polygon has (n <= N).
    const EllbasRequest clip{.A = A, .B = B, .X = X, .Y = Y, .N = static_cast<int16_t>(n)};
    const auto point = [&](int k) { return Point{X[k - 1], Y[k - 1]}; };

    // Point 1 is inside when it is nearer the centre than the ellipse is
    // along the line through both.
    LineRoots roots;
    Point q{};
    bool found = false;
    const Point first = point(1);
    SEGELL(first.x, first.y, 0.0, 0.0, A, B, q.x, q.y, found, true, roots);
    const bool inside = std::hypot(first.x, first.y) < std::hypot(q.x, q.y);

    if (polygon == nullptr) {
        PolygonMemo local;
        return traverse(clip, inside, local, drawing, ScreenedEdges(A, B));
    }
    PolygonMemo& memo = *polygon;
    if (inside) {
        const PolygonMemo::Extent& extent = memo.extent(X, Y, n);
        if (EdgeScreen(A, B).holdsWhole(extent.maxX2, extent.maxY2)) {
            // Every point well inside: no edge meets the ellipse, and the
            // traversal would add the terms of all edges, edge 1 first.
            return memo.termSum(X, Y, n) * 0.5f;
        }
    }
    const ReachedEdges edges(memo.reaches(X, Y, n), A, B);
    if (!inside) {
        // Every edge at least 1 % beyond the circle that holds the ellipse
        // meets it nowhere: the traversal would find no crossing and leave
        // everything as it is.
        if (memo.clearance(X, Y, n) > 1.01 * std::max(A, B))
            return wholeOrNothing(drawing, clip, memo);
    }
    return traverse(clip, inside, memo, drawing, edges);
}

}  // namespace kavri
