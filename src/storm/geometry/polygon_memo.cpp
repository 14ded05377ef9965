/*
 * Computes facts about one polygon on first request and answers from storage afterwards, so later
 * calls ignore the points passed. The winding sum may live outside the object, reached through
 * winding_. The bands must be made before termSum, whose first result is kept, even the zero it
 * gives without bands.
 */
#include "storm/geometry/polygon_memo.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "storm/geometry/real_value.h"
#include "storm/geometry/subang.h"

namespace kavri {

float PolygonMemo::winding(std::span<const float> X, std::span<const float> Y, int n) {
    if (!*winding_) {
        // One direction per vertex, shared by the two edges that meet there.
        const auto count = static_cast<std::size_t>(n);
        float sum = 0.0f;
        // Needs n of at least 1, since the sum starts from point n.
        float previous = directionOf(X[count - 1], Y[count - 1]);
        for (std::size_t i = 0; i < count; ++i) {
            const float current = directionOf(X[i], Y[i]);
            sum += angleBetween(previous, current);
            previous = current;
        }
        *winding_ = sum;
    }
    return **winding_;
}

const EdgeBands* PolygonMemo::bands(std::span<const float> X, std::span<const float> Y, int n,
                                    double aspect) {
    if (!bands_) bands_ = edgeBands(X, Y, n, aspect);
    // The negated test also turns a NaN ratio into nullptr.
    if (!(std::fabs(aspect / bands_->aspect - 1.0) <= EdgeBands::kAspectTolerance)) return nullptr;
    return &*bands_;
}

float PolygonMemo::termSum() {
    if (!termSum_) {
        float sum = 0.0f;
        if (bands_ && bands_->tame) {
            for (const EdgeBand& edge : bands_->edges) sum = static_cast<float>(sum + edge.term);
        } else if (bands_) {
            for (const EdgeBand& edge : bands_->edges) sum = toReal(sum + edge.term);
        }
        termSum_ = sum;
    }
    return *termSum_;
}

std::span<int> PolygonMemo::scratch(int n) {
    const auto size = static_cast<std::size_t>(std::max(n, 0));
    // The buffer only grows; growing may move it, which invalidates spans handed out earlier.
    if (scratch_.size() < size) scratch_.resize(size);
    return std::span<int>(scratch_).first(size);
}

}  // namespace kavri
