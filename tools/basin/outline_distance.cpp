/*
 * Measures how far apart two closed outlines lie by walking points along each and finding the
 * nearest place on the other. outlineDistance settles the spacing and takes the larger of the two
 * directions. For each direction directedDistance puts the target ring into a SegmentGrid and asks
 * it for the distance of every sample. The grid saves comparing each sample with every segment.
 */
#include "basin/outline_distance.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

namespace kavri::basin {
namespace {

struct Segment {
    PlanePoint a, b;
};

// Projects p on the line through the segment and clamps to its ends. For (0,0)-(10,0) and p =
// (13,4), t is 130 / 100, clamped to 1, and the distance is hypot(3, 4) = 5. A segment of no
// length keeps t = 0 and is measured as a point.
double pointSegmentDistance(const PlanePoint& p, const Segment& s) {
    const double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y;
    const double len2 = dx * dx + dy * dy;
    double t = 0.0;
    if (len2 > 0.0) {
        t = std::clamp(((p.x - s.a.x) * dx + (p.y - s.a.y) * dy) / len2, 0.0, 1.0);
    }
    return std::hypot(p.x - (s.a.x + t * dx), p.y - (s.a.y + t * dy));
}

// The modulo adds the closing edge; a ring of one point gives one segment of no length.
std::vector<Segment> segmentsOf(const PlaneRing& ring) {
    std::vector<Segment> out;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        out.push_back({ring[i], ring[(i + 1) % ring.size()]});
    }
    return out;
}

// The segments of a ring in a square grid of cells, each segment in every
// cell its bounding box meets; the nearest segment to a point is searched in
// rings of cells around the point's cell until no nearer one can remain.
class SegmentGrid {
  public:
    explicit SegmentGrid(const PlaneRing& ring) : segments_(segmentsOf(ring)) {
        x0_ = y0_ = std::numeric_limits<double>::max();
        double x1 = std::numeric_limits<double>::lowest(), y1 = x1;
        for (const PlanePoint& p : ring) {
            x0_ = std::min(x0_, p.x);
            y0_ = std::min(y0_, p.y);
            x1 = std::max(x1, p.x);
            y1 = std::max(y1, p.y);
        }
        // About as many cells as segments: 100 segments give a grid of 10 by 10.
        side_ = std::max<long>(1, std::lround(std::ceil(std::sqrt(double(segments_.size())))));
        // Cells are square, sized by the longer extent. The 1e-300 keeps the divisor above zero
        // when all points coincide.
        cell_ = std::max({x1 - x0_, y1 - y0_, 1e-300}) / double(side_);
        cells_.resize(static_cast<std::size_t>(side_ * side_));
        for (std::size_t i = 0; i < segments_.size(); ++i) {
            const Segment& s = segments_[i];
            const long c0 = column(std::min(s.a.x, s.b.x)), c1 = column(std::max(s.a.x, s.b.x));
            const long r0 = row(std::min(s.a.y, s.b.y)), r1 = row(std::max(s.a.y, s.b.y));
            for (long r = r0; r <= r1; ++r) {
                for (long c = c0; c <= c1; ++c) {
                    cells_[index(r, c)].push_back(i);
                }
            }
        }
        seen_.assign(segments_.size(), 0);
    }

    // Distance from p to the ring, which must not be empty. It writes the stamps, so one grid
    // cannot serve two threads at once.
    double nearest(const PlanePoint& p) {
        ++stamp_;
        const long pc = column(p.x), pr = row(p.y);
        double best = std::numeric_limits<double>::max();
        // The start cell is clamped into the grid, so these rings reach every cell even for a
        // point outside it.
        for (long ring = 0; ring <= side_; ++ring) {
            for (long r = pr - ring; r <= pr + ring; ++r) {
                for (long c = pc - ring; c <= pc + ring; ++c) {
                    const bool onRing =
                        r == pr - ring || r == pr + ring || c == pc - ring || c == pc + ring;
                    if (!onRing || r < 0 || c < 0 || r >= side_ || c >= side_) {
                        continue;
                    }
                    // A segment is listed in several cells; the stamp lets each query measure it
                    // once.
                    for (std::size_t i : cells_[index(r, c)]) {
                        if (seen_[i] != stamp_) {
                            seen_[i] = stamp_;
                            best = std::min(best, pointSegmentDistance(p, segments_[i]));
                        }
                    }
                }
            }
            // Cells beyond this ring lie at least ring cells away.
            if (best <= double(ring) * cell_) {
                // A segment not yet measured can only be nearest in such a cell. With cells of 2
                // and a best of 3.5, rings 0 and 1 go on and ring 2 stops, as 3.5 <= 4.
                break;
            }
        }
        return best;
    }

  private:
    long clampCell(double v) const {
        // Written as a negation so that NaN also lands in cell 0. The far edge, where v equals
        // side_, belongs to the last cell.
        if (!(v > 0.0)) {
            return 0;
        }
        return v >= double(side_) ? side_ - 1 : static_cast<long>(v);
    }
    long column(double x) const { return clampCell((x - x0_) / cell_); }
    long row(double y) const { return clampCell((y - y0_) / cell_); }
    std::size_t index(long r, long c) const { return static_cast<std::size_t>(r * side_ + c); }

    std::vector<Segment> segments_;
    std::vector<std::vector<std::size_t>> cells_;
    // Holds the last query that measured each segment. Raising stamp_ makes all entries stale
    // without clearing them.
    std::vector<unsigned long> seen_;
    unsigned long stamp_ = 0;
    double x0_ = 0.0, y0_ = 0.0, cell_ = 1.0;
    long side_ = 1;
};

// The largest distance from the sampled points of `from` to the ring `to`.
double directedDistance(const PlaneRing& from, const PlaneRing& to, double spacing) {
    SegmentGrid grid(to);
    double worst = 0.0;
    for (const Segment& s : segmentsOf(from)) {
        const double len = std::hypot(s.b.x - s.a.x, s.b.y - s.a.y);
        const double steps = std::ceil(len / spacing);
        // A length of 10 at spacing 3 gives 4 steps, at t = 0, 0.25, 0.5 and 0.75; the end is the
        // next segment's start. A segment of no length still gets one sample. The upper bound is
        // applied before the cast to long.
        const long count = steps < 1.0 ? 1 : steps > 1e7 ? 10000000L : static_cast<long>(steps);
        for (long k = 0; k < count; ++k) {
            const double t = double(k) / double(count);
            const PlanePoint p{s.a.x + t * (s.b.x - s.a.x), s.a.y + t * (s.b.y - s.a.y)};
            worst = std::max(worst, grid.nearest(p));
        }
    }
    return worst;
}

}  // namespace

double outlineDistance(const PlaneRing& a, const PlaneRing& b, double spacing) {
    if (a.empty() || b.empty()) {
        return 0.0;
    }
    if (!(spacing > 0.0)) {
        // The negated test sends NaN here too. Two rings of single points have no perimeter, so
        // the spacing then falls back to 1.
        spacing = std::max(perimeter(a), perimeter(b)) / 20000.0;
    }
    if (!(spacing > 0.0)) {
        spacing = 1.0;
    }
    // One direction is not enough: when a has a spike that b lacks, every point of b may lie near
    // a while the spike's tip is far from b.
    return std::max(directedDistance(a, b, spacing), directedDistance(b, a, spacing));
}

}  // namespace kavri::basin
