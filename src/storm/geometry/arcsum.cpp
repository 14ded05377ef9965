/*
 * Sums the ellipse arcs that join each exit to the crossing after it, leaving the chord work of
 * each arc to ARCCHD. Crossings are sorted through an index list, so the record itself keeps its
 * order.
 */
#include "storm/geometry/arcsum.h"

#include <array>
#include <utility>

#include "storm/geometry/arcchd.h"

namespace kavri {

float ARCSUM(const Crossings& crossings, float A, float B, IsohyetDrawing* drawing) {
    const int ni = crossings.NI;
    const auto& t = crossings.T;
    const auto& dirn = crossings.DIRN;
    if (ni == 2) {
        return dirn[0] == Direction::Exit ? ARCCHD(t[0], t[1], A, B, drawing)
                                          : ARCCHD(t[1], t[0], A, B, drawing);
    }
    // Crossings in order of angle: full bubble-sort passes until one makes
    // no exchange.
    std::array<int, Crossings::CAPACITY> order;
    for (int i = 0; i < ni; ++i) order[static_cast<std::size_t>(i)] = i;
    for (bool exchanged = true; exchanged;) {
        exchanged = false;
        for (std::size_t i = 1; i < static_cast<std::size_t>(ni); ++i) {
            if (t[static_cast<std::size_t>(order[i])] < t[static_cast<std::size_t>(order[i - 1])]) {
                std::swap(order[i], order[i - 1]);
                exchanged = true;
            }
        }
    }
    float sum = 0.0f;
    for (int i = 0; i < ni; ++i) {
        const auto from = static_cast<std::size_t>(order[static_cast<std::size_t>(i)]);
        if (dirn[from] != Direction::Exit) continue;
        // The remainder joins the last crossing to the first. With exits at 2 and 5 and entries at
        // 4 and 1, the arcs run 2 to 4 and 5 to 1, and ARCCHD adds the turn for the second.
        const auto to = static_cast<std::size_t>(order[static_cast<std::size_t>((i + 1) % ni)]);
        sum += ARCCHD(t[from], t[to], A, B, drawing);
    }
    return sum;
}

}  // namespace kavri
