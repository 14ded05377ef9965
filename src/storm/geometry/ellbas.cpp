#include "storm/geometry/ellbas.h"

#include <algorithm>
#include <cmath>

#include "storm/geometry/arcsum.h"
#include "storm/geometry/crossings.h"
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
float wholeOrNothing(IsohyetDrawing* drawing, float A, float B, std::span<const float> X,
                     std::span<const float> Y, int n, PolygonMemo& memo) {
    constexpr float pi = 3.14159f;
    if (std::fabs(memo.winding(X, Y, n)) > 0.01f) {
        if (drawing != nullptr) drawing->wholeEllipse(A, B);
        return A * B * pi;
    }
    return 0.0f;
}

}  // namespace

float ELLBAS(float A, float B, std::span<const float> X, std::span<const float> Y, int16_t N,
             PolygonMemo* polygon, IsohyetDrawing* drawing) {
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
        const PolygonMemo::Extent& extent = memo.extent(X, Y, n);
        if (screen.holdsWhole(extent.maxX2, extent.maxY2)) {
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
        if (memo.clearance(X, Y, n) > 1.01 * std::max(A, B))
            return wholeOrNothing(drawing, A, B, X, Y, n, memo);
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

    if (wasOut) return wholeOrNothing(drawing, A, B, X, Y, n, memo);
    if (crossings.NI > 0) sum += ARCSUM(crossings, A, B, drawing);
    return sum * 0.5f;
}

}  // namespace kavri
