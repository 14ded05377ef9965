#include "basin/shared_arcs.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace kavri::basin {
namespace {

using Edge = std::pair<std::size_t, std::size_t>;

struct Topology {
    std::vector<PlanePoint> vertices;
    std::vector<std::vector<std::size_t>> neighbours;
    std::map<std::pair<double, double>, std::size_t> index;

    std::size_t vertex(const PlanePoint& p) {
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
            if (std::find(list.begin(), list.end(), to) == list.end()) {
                list.push_back(to);
            }
        }
    }
    bool junction(std::size_t v) const { return neighbours[v].size() != 2; }
};

struct ArcEnds {
    std::size_t first, last;
};

}  // namespace

PlaneRing ringOf(const std::vector<Arc>& arcs, const std::vector<ArcUse>& uses) {
    PlaneRing ring;
    for (const ArcUse& use : uses) {
        const Arc& arc = arcs[use.arc];
        for (std::size_t k = 0; k + 1 < arc.size(); ++k) {
            ring.push_back(use.forward ? arc[k] : arc[arc.size() - 1 - k]);
        }
    }
    return ring;
}

SharedOutlines sharedOutlines(const std::vector<PlaneRing>& input) {
    Topology t;
    std::vector<std::vector<std::size_t>> ids;
    for (const PlaneRing& raw : input) {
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
        byFirstEdge[{walk[walk.size() - 1], walk[walk.size() - 2]}] = {a, false};
        return ArcUse{a, true};
    };
    for (const std::vector<std::size_t>& ring : ids) {
        std::vector<ArcUse>& uses = out.rings.emplace_back();
        const std::size_t n = ring.size();
        if (n < 3) {
            continue;
        }
        std::size_t start = n;
        for (std::size_t i = 0; i < n && start == n; ++i) {
            if (t.junction(ring[i])) {
                start = i;
            }
        }
        if (start == n) {
            std::vector<std::size_t> walk = ring;
            walk.push_back(ring.front());
            uses.push_back(addArc(walk));
            continue;
        }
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
        if (area > largest) {
            largest = area;
            out.outline = loop;
        }
    }
    out.gaps = loops.empty() ? 0 : loops.size() - 1;
    return out;
}

}  // namespace kavri::basin
