/*
 * Thins a closed ring by repeatedly removing the point whose triangle with its current neighbours
 * has the smallest area, until the wanted count is left. Neighbour links and a heap keep that
 * choice current without searching the ring again.
 */
#include "basin/visvalingam_whyatt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <queue>
#include <tuple>
#include <vector>

namespace kavri::basin {
namespace {

// Half the absolute cross product: (0,0), (4,0), (0,2) give 8 / 2 = 4.
double triangleArea(const PlanePoint& a, const PlanePoint& b, const PlanePoint& c) {
    return std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2.0;
}

}  // namespace

PlaneRing reduceVisvalingamWhyatt(const PlaneRing& ring, std::size_t points) {
    // Fewer than three points would enclose no area.
    points = std::max<std::size_t>(points, 3);
    const std::size_t n = ring.size();
    if (n <= points) {
        return ring;
    }
    // A cyclic list; each heap entry carries the version of its point, and
    // an entry whose point changed since is passed over.
    std::vector<std::size_t> prev(n), next(n), version(n, 0);
    std::vector<bool> removed(n, false);
    for (std::size_t i = 0; i < n; ++i) {
        prev[i] = (i + n - 1) % n;
        next[i] = (i + 1) % n;
    }
    using Entry = std::tuple<double, std::size_t, std::size_t>;  // area, point, version
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> heap;
    auto push = [&](std::size_t i) {
        heap.emplace(triangleArea(ring[prev[i]], ring[i], ring[next[i]]), i, version[i]);
    };
    for (std::size_t i = 0; i < n; ++i) {
        push(i);
    }
    std::size_t left = n;
    while (left > points && !heap.empty()) {
        const auto [area, i, v] = heap.top();
        heap.pop();
        if (removed[i] || v != version[i]) {
            continue;
        }
        removed[i] = true;
        --left;
        const std::size_t p = prev[i], q = next[i];
        next[p] = q;
        prev[q] = p;
        // Raised before pushing, so the neighbours' older entries no longer match and their areas
        // are taken anew across the closed gap.
        ++version[p];
        ++version[q];
        push(p);
        push(q);
    }
    PlaneRing out;
    out.reserve(left);
    // Walking by index keeps the remaining points in the ring's original order.
    for (std::size_t i = 0; i < n; ++i) {
        if (!removed[i]) {
            out.push_back(ring[i]);
        }
    }
    return out;
}

}  // namespace kavri::basin
