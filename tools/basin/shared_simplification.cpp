/*
 * Thins shared arcs and then corrects the areas of the outlines they form. Both functions work on
 * the arcs, not on the outlines, and reach the outlines through the arc indices in `rings`, so the
 * result has as many arcs as the input, in the same order, and the same `rings` fits it.
 * reduceSharedArcs takes points from a heap and counts them per outline; withAreas repeats a
 * linear solve until the areas agree. Neither touches the first or last point of an arc, so arcs
 * that met still meet.
 */
#include "basin/shared_simplification.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <queue>
#include <tuple>

namespace kavri::basin {
namespace {

// Half the absolute cross product, so the direction of the arc does not matter: (0,0), (4,0),
// (0,3) gives |4 * 3 - 0 * 0| / 2 = 6.
double triangleArea(const PlanePoint& a, const PlanePoint& b, const PlanePoint& c) {
    return std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2.0;
}

// Solves g x = d by Gaussian elimination with partial pivoting; a pivot of
// no size leaves its unknown at 0.
std::vector<double> solve(std::vector<std::vector<double>> g, std::vector<double> d) {
    const std::size_t n = d.size();
    // The largest diagonal entry makes the pivot test below relative, so it works alike for small
    // and large areas. In the matrix withAreas builds, no entry is larger than the largest on the
    // diagonal.
    double scale = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        scale = std::max(scale, std::fabs(g[i][i]));
    }
    std::vector<std::size_t> order(n);
    for (std::size_t c = 0; c < n; ++c) {
        std::size_t pivot = c;
        for (std::size_t r = c + 1; r < n; ++r) {
            if (std::fabs(g[r][c]) > std::fabs(g[pivot][c])) {
                pivot = r;
            }
        }
        std::swap(g[c], g[pivot]);
        std::swap(d[c], d[pivot]);
        // Written as a negated comparison so that a NaN pivot is skipped too, as is an all-zero
        // matrix, where 0 > 0 fails. The exact 0.0 stored here is the mark that the back
        // substitution tests.
        if (!(std::fabs(g[c][c]) > 1e-12 * scale)) {
            g[c][c] = 0.0;
            continue;
        }
        for (std::size_t r = c + 1; r < n; ++r) {
            const double f = g[r][c] / g[c][c];
            for (std::size_t k = c; k < n; ++k) {
                g[r][k] -= f * g[c][k];
            }
            d[r] -= f * d[c];
        }
    }
    std::vector<double> x(n, 0.0);
    for (std::size_t c = n; c-- > 0;) {
        if (g[c][c] == 0.0) {
            continue;
        }
        double sum = d[c];
        for (std::size_t k = c + 1; k < n; ++k) {
            sum -= g[c][k] * x[k];
        }
        x[c] = sum / g[c][c];
    }
    return x;
}

}  // namespace

std::vector<Arc> reduceSharedArcs(const std::vector<Arc>& arcs,
                                  const std::vector<std::vector<ArcUse>>& rings,
                                  const std::vector<std::size_t>& most) {
    std::vector<std::vector<std::size_t>> users(arcs.size());
    // Points per outline. An arc of m points adds m - 1, since its last point is the first of the
    // next arc: arcs of 5 and 4 points make a ring of 4 + 3 = 7.
    std::vector<long> count(rings.size(), 0);
    for (std::size_t r = 0; r < rings.size(); ++r) {
        for (const ArcUse& u : rings[r]) {
            users[u.arc].push_back(r);
            count[r] += static_cast<long>(arcs[u.arc].size()) - 1;
        }
    }
    // A doubly linked list over the points of one arc, by index, so that a point is dropped
    // without shifting the others. `version` goes up when a point's neighbours change, which
    // outdates its older heap entries.
    struct Links {
        std::vector<std::size_t> prev, next, version;
        std::vector<bool> removed;
    };
    std::vector<Links> links(arcs.size());
    using Entry = std::tuple<double, std::size_t, std::size_t, std::size_t>;
    // Smallest area on top; equal areas are ordered by arc and then point index, so the result
    // does not depend on chance.
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> heap;
    // Only for inner points: the ends of an arc link to themselves and have no triangle.
    auto push = [&](std::size_t a, std::size_t i) {
        const Links& l = links[a];
        heap.emplace(triangleArea(arcs[a][l.prev[i]], arcs[a][i], arcs[a][l.next[i]]), a, i,
                     l.version[i]);
    };
    for (std::size_t a = 0; a < arcs.size(); ++a) {
        const std::size_t n = arcs[a].size();
        Links& l = links[a];
        l.prev.resize(n);
        l.next.resize(n);
        l.version.assign(n, 0);
        l.removed.assign(n, false);
        for (std::size_t i = 0; i < n; ++i) {
            l.prev[i] = i == 0 ? 0 : i - 1;
            l.next[i] = i + 1 < n ? i + 1 : i;
        }
        for (std::size_t i = 1; i + 1 < n; ++i) {
            push(a, i);
        }
    }
    auto over = [&] {
        for (std::size_t r = 0; r < rings.size(); ++r) {
            if (count[r] > static_cast<long>(most[r])) {
                return true;
            }
        }
        return false;
    };
    while (over() && !heap.empty()) {
        const auto [area, a, i, v] = heap.top();
        heap.pop();
        Links& l = links[a];
        // The heap cannot update an entry in place, so outdated ones stay in it and are passed
        // over here.
        if (l.removed[i] || v != l.version[i]) {
            continue;
        }
        // The arc may lose a point if at least one outline using it has too many and all of them
        // keep 3: an outline with 4 points may go to 3, one with 3 blocks the arc.
        bool needed = false, allowed = true;
        for (std::size_t r : users[a]) {
            needed = needed || count[r] > static_cast<long>(most[r]);
            allowed = allowed && count[r] - 1 >= 3;
        }
        // The entry can be dropped for good, because counts only fall: an arc that is not needed
        // or not allowed now will not become so later.
        if (!needed || !allowed) {
            continue;
        }
        l.removed[i] = true;
        for (std::size_t r : users[a]) {
            --count[r];
        }
        const std::size_t p = l.prev[i], q = l.next[i];
        l.next[p] = q;
        l.prev[q] = p;
        // The triangles of both neighbours have changed. Dropping point 2 of 0 to 4 gives point 1
        // the triangle 0, 1, 3 and point 3 the triangle 1, 3, 4.
        for (std::size_t k : {p, q}) {
            ++l.version[k];
            if (k != 0 && k + 1 != arcs[a].size()) {
                push(a, k);
            }
        }
    }
    std::vector<Arc> out(arcs.size());
    for (std::size_t a = 0; a < arcs.size(); ++a) {
        for (std::size_t i = 0; i < arcs[a].size(); ++i) {
            if (!links[a].removed[i]) {
                out[a].push_back(arcs[a][i]);
            }
        }
    }
    return out;
}

// Each round finds one multiplier per outline, and an arc's shift is the signed sum of the
// multipliers of its users. `areas` needs one entry per ring, positive for counter-clockwise
// rings.
std::vector<Arc> withAreas(std::vector<Arc> arcs, const std::vector<std::vector<ArcUse>>& rings,
                           const std::vector<double>& areas) {
    const std::size_t n = rings.size();
    // The area is nearly linear in the shift; a few rounds make it exact.
    for (int round = 0; round < 8; ++round) {
        std::vector<double> d(n);
        double worst = 0.0;
        for (std::size_t r = 0; r < n; ++r) {
            d[r] = areas[r] - signedArea(ringOf(arcs, rings[r]));
            // The error is relative to the wanted area; the tiny floor avoids dividing by zero
            // when that area is 0.
            worst = std::max(worst, std::fabs(d[r]) / std::max(std::fabs(areas[r]), 1e-300));
        }
        if (worst < 1e-13) {
            break;
        }
        // Inner point i of an arc moves by s times half the perpendicular
        // of its neighbours' chord, to the right of the arc: outwards for
        // an outline using it forwards, which gains sum |chord|^2 / 4 per s.
        std::vector<std::vector<PlanePoint>> moves(arcs.size());
        std::vector<double> gain(arcs.size(), 0.0);
        for (std::size_t a = 0; a < arcs.size(); ++a) {
            const Arc& arc = arcs[a];
            // The ends keep a zero move. An arc of two points has no inner point, so its gain is 0
            // and it cannot help to change an area.
            moves[a].assign(arc.size(), PlanePoint{});
            for (std::size_t i = 1; i + 1 < arc.size(); ++i) {
                const double cx = arc[i + 1].x - arc[i - 1].x, cy = arc[i + 1].y - arc[i - 1].y;
                moves[a][i] = {cy / 2.0, -cx / 2.0};
                gain[a] += (cx * cx + cy * cy) / 4.0;
            }
        }
        std::vector<std::vector<double>> g(n, std::vector<double>(n, 0.0));
        std::vector<std::vector<std::pair<std::size_t, double>>> users(arcs.size());
        for (std::size_t r = 0; r < n; ++r) {
            for (const ArcUse& u : rings[r]) {
                users[u.arc].emplace_back(r, u.forward ? 1.0 : -1.0);
            }
        }
        // A shared arc adds its gain to the diagonal of both users and subtracts it between them,
        // as one grows where the other shrinks. With own arcs of gain 6 each and a shared one of
        // gain 2, g is {8, -2}, {-2, 8}; for d = {3, 0} the multipliers are 0.4 and 0.1, the
        // shared arc shifts by 0.3, and the outlines gain 2.4 + 0.6 = 3 and 0.6 - 0.6 = 0.
        for (std::size_t a = 0; a < arcs.size(); ++a) {
            for (const auto& [r, sr] : users[a]) {
                for (const auto& [q, sq] : users[a]) {
                    g[r][q] += sr * sq * gain[a];
                }
            }
        }
        const std::vector<double> lambda = solve(g, d);
        for (std::size_t a = 0; a < arcs.size(); ++a) {
            double s = 0.0;
            for (const auto& [r, sr] : users[a]) {
                s += sr * lambda[r];
            }
            for (std::size_t i = 1; i + 1 < arcs[a].size(); ++i) {
                arcs[a][i].x += s * moves[a][i].x;
                arcs[a][i].y += s * moves[a][i].y;
            }
        }
    }
    return arcs;
}

}  // namespace kavri::basin
