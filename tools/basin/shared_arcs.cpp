/*
 * Splits a set of neighbouring rings into arcs, so that a border shared by two rings is stored
 * once and used by both. Noding first gives neighbours identical vertices along what they share;
 * Topology then numbers the vertices and records which are joined. Each ring is cut at its
 * junctions into arcs, and an arc met again, from either end, is reused. Finally the arcs used
 * only once are chained into loops, and the loop with the largest signed area becomes the outline
 * of the whole.
 */
#include "basin/shared_arcs.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace kavri::basin {
namespace {

using Edge = std::pair<std::size_t, std::size_t>;

// A graph of all rings together: `vertices` and `neighbours` run in parallel by vertex number, and
// `index` finds the number from the coordinates.
struct Topology {
    std::vector<PlanePoint> vertices;
    std::vector<std::vector<std::size_t>> neighbours;
    std::map<std::pair<double, double>, std::size_t> index;

    std::size_t vertex(const PlanePoint& p) {
        // Only exactly equal coordinates give the same vertex. That is enough because the noding
        // has already replaced near points by one common value.
        const auto [it, added] = index.emplace(std::make_pair(p.x, p.y), vertices.size());
        if (added) {
            vertices.push_back(p);
            neighbours.emplace_back();
        }
        return it->second;
    }
    void link(std::size_t a, std::size_t b) {
        for (auto [from, to] : {Edge{a, b}, Edge{b, a}}) {
            auto& list = neighbours[from];
            // A neighbour is listed once however many rings run along the edge. A vertex in the
            // middle of a shared border thus keeps two neighbours and does not become a junction.
            if (std::find(list.begin(), list.end(), to) == list.end()) {
                list.push_back(to);
            }
        }
    }
    // Of two squares with a common side, the ends of that side have three neighbours each and are
    // junctions, while the other corners have two. A dead end with a single neighbour counts as
    // well.
    bool junction(std::size_t v) const { return neighbours[v].size() != 2; }
};

// Vertex numbers of an arc's two ends, kept at the arc's own index in the result. They are equal
// for a closed arc.
struct ArcEnds {
    std::size_t first, last;
};

// Points of the rings within `tolerance` of each other made one, and each
// point that lies on another ring's edge added to that edge, so that
// neighbours have the same vertices along what they share. A grid of cells
// finds the candidates.
class Noding {
  public:
    Noding(const std::vector<PlaneRing>& rings, double tolerance)
        : rings_(rings), tolerance_(tolerance) {
        std::size_t count = 0;
        double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
        for (const PlaneRing& ring : rings_) {
            count += ring.size();
            for (const PlanePoint& p : ring) {
                x0 = std::min(x0, p.x);
                y0 = std::min(y0, p.y);
                x1 = std::max(x1, p.x);
                y1 = std::max(y1, p.y);
            }
        }
        origin_ = {x0, y0};
        // Sized for about one point per cell: 99 points over a diagonal of 100 give cells of 10.
        // The four tolerances ensure that points within reach of each other lie in the same or
        // adjoining cells, and the tiny last value avoids a division by zero when all points
        // coincide.
        cell_ = std::max({std::hypot(x1 - x0, y1 - y0) / std::sqrt(double(count) + 1.0),
                          4.0 * tolerance_, 1e-300});
        snap();
    }

    std::vector<PlaneRing> noded() const {
        std::vector<PlaneRing> out;
        for (std::size_t r = 0; r < rings_.size(); ++r) {
            PlaneRing& ring = out.emplace_back();
            const PlaneRing& in = rings_[r];
            for (std::size_t i = 0; i < in.size(); ++i) {
                addEdge(r, in[i], in[(i + 1) % in.size()], ring);
            }
        }
        return out;
    }

  private:
    using Cell = std::pair<long long, long long>;

    Cell cellOf(const PlanePoint& p) const {
        auto index = [&](double v, double o) {
            // Clamped before the cast, since converting a double beyond the integer's range is
            // undefined.
            return static_cast<long long>(std::clamp(std::floor((v - o) / cell_), -1e15, 1e15));
        };
        return {index(p.x, origin_.x), index(p.y, origin_.y)};
    }

    void snap() {
        for (std::size_t r = 0; r < rings_.size(); ++r) {
            // The first point seen in a place stays, and later ones within the tolerance take over
            // its exact coordinates, so the order of the rings decides which position wins. Points
            // of the same ring can merge too; the repeats this leaves are dropped later.
            for (PlanePoint& p : rings_[r]) {
                const Cell c = cellOf(p);
                bool found = false;
                for (long long dx = -1; dx <= 1 && !found; ++dx) {
                    for (long long dy = -1; dy <= 1 && !found; ++dy) {
                        const auto it = points_.find({c.first + dx, c.second + dy});
                        if (it == points_.end()) {
                            continue;
                        }
                        for (const auto& [q, ring] : it->second) {
                            if (std::hypot(q.x - p.x, q.y - p.y) <= tolerance_) {
                                p = q;
                                found = true;
                                break;
                            }
                        }
                    }
                }
                if (!found) {
                    // Only points that stay are stored, with the ring that brought them first.
                    points_[c].emplace_back(p, r);
                }
            }
        }
    }

    // The points of other rings on the edge from a towards b, in order, and a.
    void addEdge(std::size_t r, const PlanePoint& a, const PlanePoint& b, PlaneRing& out) const {
        out.push_back(a);
        const double dx = b.x - a.x, dy = b.y - a.y, length2 = dx * dx + dy * dy;
        // Leaves before the division by the squared length in collect().
        if (length2 == 0.0) {
            return;
        }
        // Widened by the tolerance, as a point may lie slightly outside the edge's own box and
        // still count as on it.
        const Cell lo = cellOf({std::min(a.x, b.x) - tolerance_, std::min(a.y, b.y) - tolerance_});
        const Cell hi = cellOf({std::max(a.x, b.x) + tolerance_, std::max(a.y, b.y) + tolerance_});
        std::vector<std::pair<double, PlanePoint>> on;
        // A long edge can span far more cells than are occupied. With 10 occupied cells the limit
        // is 56, so a box of 8 by 8 cells goes through the stored cells instead of looking up all
        // 64. Both ways find the same points, because collect() tests each one exactly.
        if ((hi.first - lo.first + 1) * (hi.second - lo.second + 1) >
            4 * long(points_.size()) + 16) {
            for (const auto& [cell, list] : points_) {
                collect(r, a, b, list, on);
            }
        } else {
            for (long long x = lo.first; x <= hi.first; ++x) {
                for (long long y = lo.second; y <= hi.second; ++y) {
                    if (const auto it = points_.find({x, y}); it != points_.end()) {
                        collect(r, a, b, it->second, on);
                    }
                }
            }
        }
        // The cells deliver the points in no useful order; sorting by position along the edge
        // keeps the ring from doubling back.
        std::sort(on.begin(), on.end(),
                  [](const auto& u, const auto& v) { return u.first < v.first; });
        for (const auto& [t, p] : on) {
            if (p.x != out.back().x || p.y != out.back().y) {
                out.push_back(p);
            }
        }
    }

    void collect(std::size_t r, const PlanePoint& a, const PlanePoint& b,
                 const std::vector<std::pair<PlanePoint, std::size_t>>& list,
                 std::vector<std::pair<double, PlanePoint>>& on) const {
        const double dx = b.x - a.x, dy = b.y - a.y, length2 = dx * dx + dy * dy;
        for (const auto& [p, ring] : list) {
            if (ring == r || (p.x == a.x && p.y == a.y) || (p.x == b.x && p.y == b.y)) {
                continue;
            }
            // Position of the point's foot along the edge, 0 at a and 1 at b. For an edge from (0,
            // 0) to (10, 0) and a point (4, 0.01) it is 0.4 at a distance of 0.01, so a tolerance
            // of 0.05 accepts it.
            const double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2;
            if (t <= 0.0 || t >= 1.0) {
                continue;
            }
            if (std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y) <= tolerance_) {
                // The point itself goes in, not its foot on the edge, so both rings end up with
                // exactly the same vertex.
                on.emplace_back(t, p);
            }
        }
    }

    std::vector<PlaneRing> rings_;
    double tolerance_;
    PlanePoint origin_;
    double cell_ = 1.0;
    std::map<Cell, std::vector<std::pair<PlanePoint, std::size_t>>> points_;
};

}  // namespace

PlaneRing ringOf(const std::vector<Arc>& arcs, const std::vector<ArcUse>& uses) {
    PlaneRing ring;
    for (const ArcUse& use : uses) {
        const Arc& arc = arcs[use.arc];
        // The last point of each arc is left out because the next arc begins with it, and for the
        // final arc it is the ring's first point. A backward use reads the arc from its end.
        for (std::size_t k = 0; k + 1 < arc.size(); ++k) {
            ring.push_back(use.forward ? arc[k] : arc[arc.size() - 1 - k]);
        }
    }
    return ring;
}

SharedOutlines sharedOutlines(const std::vector<PlaneRing>& input, double tolerance) {
    Topology t;
    std::vector<std::vector<std::size_t>> ids;
    for (const PlaneRing& raw : Noding(input, tolerance).noded()) {
        // With all rings turned the same way, two neighbours that lie side by side run along their
        // shared border in opposite directions.
        const PlaneRing ring = counterClockwise(withoutRepeats(raw));
        std::vector<std::size_t>& ringIds = ids.emplace_back();
        for (const PlanePoint& p : ring) {
            ringIds.push_back(t.vertex(p));
        }
        for (std::size_t i = 0; i < ringIds.size(); ++i) {
            t.link(ringIds[i], ringIds[(i + 1) % ringIds.size()]);
        }
    }

    SharedOutlines out;
    std::vector<ArcEnds> ends;
    std::map<Edge, ArcUse> byFirstEdge;
    auto addArc = [&](const std::vector<std::size_t>& walk) {
        // The first directed edge identifies an arc, as a walk only ends at a junction or back at
        // its start.
        const Edge key{walk[0], walk[1]};
        if (const auto it = byFirstEdge.find(key); it != byFirstEdge.end()) {
            return it->second;
        }
        Arc& arc = out.arcs.emplace_back();
        for (std::size_t v : walk) {
            arc.push_back(t.vertices[v]);
        }
        const std::size_t a = out.arcs.size() - 1;
        ends.push_back({walk.front(), walk.back()});
        byFirstEdge[key] = {a, true};
        // Stored from the far end as well. A walk 5, 6, 7 is filed under (5, 6) as forward and (7,
        // 6) as backward, so the neighbour's walk 7, 6, 5 finds the same arc.
        byFirstEdge[{walk[walk.size() - 1], walk[walk.size() - 2]}] = {a, false};
        return ArcUse{a, true};
    };
    for (const std::vector<std::size_t>& ring : ids) {
        std::vector<ArcUse>& uses = out.rings.emplace_back();
        const std::size_t n = ring.size();
        // A ring reduced to fewer than three points keeps its empty entry, so the result's rings
        // stay in step with the input.
        if (n < 3) {
            continue;
        }
        std::size_t start = n;
        for (std::size_t i = 0; i < n && start == n; ++i) {
            if (t.junction(ring[i])) {
                start = i;
            }
        }
        // A ring that meets no junction becomes one closed arc, with its first point repeated at
        // the end like any other arc's last point.
        if (start == n) {
            std::vector<std::size_t> walk = ring;
            walk.push_back(ring.front());
            uses.push_back(addArc(walk));
            continue;
        }
        // Starting at a junction keeps a border from being cut in the middle. It also ends both
        // loops: the inner one stops at each junction, the last of them being the start. A ring
        // with one junction gives a single closed arc.
        std::size_t i = start;
        do {
            std::vector<std::size_t> walk = {ring[i]};
            do {
                i = (i + 1) % n;
                walk.push_back(ring[i]);
            } while (!t.junction(ring[i]));
            uses.push_back(addArc(walk));
        } while (i != start);
    }

    // The arcs only one ring uses bound the union: chained in the direction
    // of that ring, they run counter-clockwise round it, clockwise round
    // its holes.
    std::vector<int> count(out.arcs.size(), 0);
    for (const auto& uses : out.rings) {
        for (const ArcUse& u : uses) {
            ++count[u.arc];
        }
    }
    std::multimap<std::size_t, ArcUse> from;
    for (const auto& uses : out.rings) {
        for (const ArcUse& u : uses) {
            if (count[u.arc] == 1) {
                // Filed under the vertex where the arc starts in its ring's direction, so the next
                // arc of a loop is found from the end of the last.
                from.emplace(u.forward ? ends[u.arc].first : ends[u.arc].last, u);
            }
        }
    }
    std::vector<std::vector<ArcUse>> loops;
    while (!from.empty()) {
        std::vector<ArcUse>& loop = loops.emplace_back();
        auto it = from.begin();
        const std::size_t home = it->first;
        while (it != from.end()) {
            const ArcUse u = it->second;
            // Taken out before the next lookup, so each use enters one loop and the outer loop
            // must come to an end. A chain with no continuation stops there without reaching home.
            from.erase(it);
            loop.push_back(u);
            const std::size_t next = u.forward ? ends[u.arc].last : ends[u.arc].first;
            if (next == home) {
                break;
            }
            it = from.find(next);
        }
    }
    double largest = -INFINITY;
    for (const auto& loop : loops) {
        const double area = signedArea(ringOf(out.arcs, loop));
        // Holes run clockwise and have negative areas, so they lose to any outer boundary. With
        // loops of 100 and -4 the outline is the first and gaps is 1.
        if (area > largest) {
            largest = area;
            out.outline = loop;
        }
    }
    // Counts every loop except the outline, separate pieces as well as holes.
    out.gaps = loops.empty() ? 0 : loops.size() - 1;
    return out;
}

}  // namespace kavri::basin
