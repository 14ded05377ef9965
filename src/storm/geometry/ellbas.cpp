#include "storm/geometry/ellbas.h"

#include <cmath>

#include "storm/geometry/arcsum.h"
#include "storm/geometry/crossings.h"
#include "storm/geometry/edge_bands.h"
#include "storm/geometry/edge_screen.h"
#include "storm/geometry/ellang.h"
#include "storm/geometry/point_inside.h"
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

// The edges of a polygon as the traversal asks for them: whether SEGELL may
// find a crossing on edge k (point k -> point kn) and the edge's trapezoid
// term added to a sum. This one screens each edge on its own.
class ScreenedEdges {
  public:
    explicit ScreenedEdges(const EllbasRequest& clip)
        : screen_(clip.A, clip.B), X_(clip.X), Y_(clip.Y) {}
    bool mayCross(int k, int kn) const {
        const Point p = point(k);
        const Point q = point(kn);
        return !screen_.missed(p, screen_.level(p), q, screen_.level(q));
    }
    float withTerm(float sum, int k, int kn) const {
        return kavri::withTerm(sum, point(k), point(kn));
    }

  private:
    Point point(int k) const { return {X_[k - 1], Y_[k - 1]}; }
    EdgeScreen screen_;
    std::span<const float> X_;
    std::span<const float> Y_;
};

// The same from the edges measured once for all ellipses of one aspect.
class BandedEdges {
  public:
    BandedEdges(const EdgeBands& bands, float B) : edges_(bands.edges.data()), screen_(B) {}
    bool mayCross(int k, int) const { return !screen_.missed(edges_[k - 1]); }
    float withTerm(float sum, int k, int) const { return toReal(sum + edges_[k - 1].term); }

  private:
    const EdgeBand* edges_;
    BandScreen screen_;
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
    float sum = 0.0f;
    Crossings crossings;
    int k = 1;
    int kStart = 1;
    while (true) {
        const int kn = k == n ? 1 : k + 1;
        bool found = false;
        if (edges.mayCross(k, kn)) {
            const Point p = point(k);
            const Point pn = point(kn);
            Point q{};
            SEGELL(p.x, p.y, pn.x, pn.y, A, B, q.x, q.y, found, true, roots);
            if (found && inside) {  // leaves the ellipse
                crossings.add(angleOf(q, A, B), Direction::Exit);
                sum = withTerm(sum, p, q);
                inside = false;
            } else if (found) {  // enters; it may leave again on the same edge
                crossings.add(angleOf(q, A, B), Direction::Entry);
                inside = true;
                Point q2{};
                bool found2 = false;
                SEGELL(q.x, q.y, pn.x, pn.y, A, B, q2.x, q2.y, found2, false, roots);
                if (wasOut) {
                    // Start again right after this edge and go once round,
                    // so that this edge comes last with its full handling.
                    wasOut = false;
                    sum = 0.0f;
                    crossings.NI = 0;
                    kStart = kn;
                    inside = !found2;
                    k = kn;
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
        }
        if (!found && inside) sum = edges.withTerm(sum, k, kn);
        k = kn;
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
    const bool inside = pointInside({X[0], Y[0]}, A, B);

    if (polygon == nullptr) {
        PolygonMemo local;
        return traverse(clip, inside, local, drawing, ScreenedEdges(clip));
    }
    PolygonMemo& memo = *polygon;
    const EdgeBands* bands = memo.bands(X, Y, n, static_cast<double>(A) / B);
    if (bands == nullptr) return traverse(clip, inside, memo, drawing, ScreenedEdges(clip));
    const BandScreen screen(B);
    // Every edge well inside: no edge meets the ellipse, and the traversal
    // would add the terms of all edges, edge 1 first.
    if (inside && screen.holdsWhole(*bands)) return memo.termSum() * 0.5f;
    // Every edge well outside: the traversal would find no crossing and
    // leave everything as it is.
    if (!inside && screen.clearOfAll(*bands)) return wholeOrNothing(drawing, clip, memo);
    return traverse(clip, inside, memo, drawing, BandedEdges(*bands, B));
}

}  // namespace kavri
