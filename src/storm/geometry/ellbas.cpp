#include "storm/geometry/ellbas.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "storm/geometry/arcsum.h"
#include "storm/geometry/crossings.h"
#include "storm/geometry/edge_bands.h"
#include "storm/geometry/edge_screen.h"
#include "storm/geometry/ellang.h"
#include "storm/geometry/point_count.h"
#include "storm/geometry/point_inside.h"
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

// The edges of a polygon as the traversal asks for them: those on which
// SEGELL may find a crossing (edge k from point k to the next), and the
// trapezoid terms of edges added to a sum. This one screens each edge on
// its own.
class ScreenedEdges {
  public:
    explicit ScreenedEdges(const EllbasRequest& clip)
        : screen_(clip.A, clip.B), X_(clip.X.first(clip.N)), Y_(clip.Y.first(clip.N)) {}
    bool mayCross(int k) const {
        const Point p = point(k);
        const Point q = point(k == static_cast<int>(X_.size()) ? 1 : k + 1);
        return !screen_.missed(p, screen_.level(p), q, screen_.level(q));
    }
    float withTerm(float sum, int k) const {
        return kavri::withTerm(sum, point(k), point(k == static_cast<int>(X_.size()) ? 1 : k + 1));
    }
    float withTerms(float sum, int from, int to) const {
        for (int k = from; k < to; ++k) sum = withTerm(sum, k);
        return sum;
    }
    // The edges that may cross, in order, in room for all.
    std::span<const int> candidates(std::span<int> room) const {
        std::size_t count = 0;
        for (int k = 1; k <= static_cast<int>(X_.size()); ++k) {
            room[count] = k;
            count += mayCross(k) ? 1 : 0;
        }
        return room.first(count);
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
    BandedEdges(const EdgeBands& bands, float B) : bands_(bands), screen_(B) {}
    float withTerm(float sum, int k) const {
        return toReal(sum + bands_.edges[static_cast<std::size_t>(k - 1)].term);
    }
    // The terms of edges from .. to - 1 added in order.
    float withTerms(float sum, int from, int to) const {
        const EdgeBand* edges = bands_.edges.data();
        if (!bands_.tame) {
            for (int k = from; k < to; ++k) sum = toReal(sum + edges[k - 1].term);
            return sum;
        }
        for (int k = from; k < to; ++k) sum = static_cast<float>(sum + edges[k - 1].term);
        return sum;
    }
    // The edges that may cross, in order, in room for all: a run of edges
    // all passed over is passed over at once.
    std::span<const int> candidates(std::span<int> room) const {
        const std::size_t n = bands_.edges.size();
        std::size_t count = 0;
        for (std::size_t r = 0; r < bands_.runs.size(); ++r) {
            if (screen_.missed(bands_.runs[r])) continue;
            const std::size_t first = r * EdgeBands::kRun;
            const std::size_t end = std::min(n, first + EdgeBands::kRun);
            for (std::size_t i = first; i < end; ++i) {
                room[count] = static_cast<int>(i + 1);
                count += screen_.missed(bands_.edges[i]) ? 0 : 1;
            }
        }
        return room.first(count);
    }

  private:
    const EdgeBands& bands_;
    BandScreen screen_;
};

// Clips the boundary to the ellipse from point 1 on (inside: whether point 1
// is), summing the pieces inside and the arcs that close them. Only the
// edges that may cross go to SEGELL; between them the terms of the edges
// are added while inside, in the order met.
template <class Edges>
class Traversal {
  public:
    Traversal(const EllbasRequest& clip, bool inside, const Edges& edges)
        : clip_(clip), edges_(edges), inside_(inside), wasOut_(!inside) {}

    float run(PolygonMemo& memo, IsohyetDrawing* drawing) {
        const int n = clip_.N;
        candidates_ = edges_.candidates(memo.scratch(n));
        // A traversal that began outside starts again right after the edge of
        // its first entry and goes once round, so that this edge comes last
        // with its full handling.
        const int restart = walk(1, n + 1);
        if (restart > 0) {
            walk(restart, n + 1);
            walk(1, restart);
        }
        if (wasOut_) return wholeOrNothing(drawing, clip_, memo);
        if (crossings_.NI > 0) sum_ += ARCSUM(crossings_, clip_.A, clip_.B, drawing);
        return sum_ * 0.5f;
    }

  private:
    Point point(int k) const { return {clip_.X[k - 1], clip_.Y[k - 1]}; }

    void addTerms(int from, int to) { sum_ = edges_.withTerms(sum_, from, to); }

    // Edges from .. to - 1; the edge to start again from, or 0.
    int walk(int from, int to) {
        auto c = std::lower_bound(candidates_.begin(), candidates_.end(), from);
        for (; c != candidates_.end() && *c < to; ++c) {
            if (inside_) addTerms(from, *c);
            if (cross(*c)) return *c == clip_.N ? 1 : *c + 1;
            from = *c + 1;
        }
        if (inside_) addTerms(from, to);
        return 0;
    }

    // Edge k put to SEGELL; whether the traversal starts again after it.
    bool cross(int k) {
        const float A = clip_.A;
        const float B = clip_.B;
        const Point p = point(k);
        const Point pn = point(k == clip_.N ? 1 : k + 1);
        const SegellResult first =
            SEGELL({.X1 = p.x, .Y1 = p.y, .X2 = pn.x, .Y2 = pn.y, .A = A, .B = B}, roots_);
        const Point q{first.XI, first.YI};
        if (!first.FOUND) {
            if (inside_) sum_ = edges_.withTerm(sum_, k);
        } else if (inside_) {  // leaves the ellipse
            crossings_.add(angleOf(q, A, B), Direction::Exit);
            sum_ = withTerm(sum_, p, q);
            inside_ = false;
        } else {  // enters; it may leave again on the same edge
            crossings_.add(angleOf(q, A, B), Direction::Entry);
            inside_ = true;
            const SegellResult second = SEGELL(
                {.X1 = q.x, .Y1 = q.y, .X2 = pn.x, .Y2 = pn.y, .A = A, .B = B, .FRESH = false},
                roots_);
            const Point q2{second.XI, second.YI};
            if (wasOut_) {
                wasOut_ = false;
                sum_ = 0.0f;
                crossings_.NI = 0;
                inside_ = !second.FOUND;
                return true;
            }
            if (second.FOUND) {
                crossings_.add(angleOf(q2, A, B), Direction::Exit);
                sum_ = withTerm(sum_, q, q2);
                inside_ = false;
            } else {
                sum_ = withTerm(sum_, q, pn);
            }
        }
        return false;
    }

    const EllbasRequest& clip_;
    const Edges& edges_;
    std::span<const int> candidates_;
    bool inside_;
    bool wasOut_;  // set while a traversal that began outside has not yet entered
    float sum_ = 0.0f;
    LineRoots roots_;
    Crossings crossings_;
};

template <class Edges>
float traverse(const EllbasRequest& clip, bool inside, PolygonMemo& memo, IsohyetDrawing* drawing,
               const Edges& edges) {
    return Traversal<Edges>(clip, inside, edges).run(memo, drawing);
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
    if (bands == nullptr || bands->edges.size() != static_cast<std::size_t>(n))
        return traverse(clip, inside, memo, drawing, ScreenedEdges(clip));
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
