// PmpFits: the PMP curve fits of the run, kept for reuse. A fit depends on
// the five cumulative depths at the storm area alone, so depths met again
// (the same HP table in a later basin, the chosen storm area fitted once in
// the search and again for the storm table) take the increments found then
// instead of a new search for s. The search itself keeps, for the shifts s
// it tries, the terms of its least-squares fits that do not depend on the
// depths: every search tries the same coarse shifts, and fine ones that other
// searches tried.
#pragma once

#include <array>
#include <cstdint>

#include "records/isohyets.h"
#include "records/pmp.h"

namespace kavri {

class PmpFits {
  public:
    static constexpr int kKept = 32;  // fits kept; the oldest gives way
    using Depths = std::array<float, PMPCOM::NDUR>;
    using Increments = std::array<float, ISOHYT::NINC>;

    // The increments kept for these depths, compared bit for bit; null when
    // none are kept.
    const Increments* find(const Depths& depths) const;
    // Keeps the increments of these depths in the place of the oldest fit
    // once every place is taken.
    void keep(const Depths& depths, const Increments& increments);

    // x = ln(n + s) for n = 1, 2, 4, 8, 12, the sum of the five x and the
    // sum of their squares, each summed in the order of n.
    struct ShiftTerms {
        std::array<float, PMPCOM::NDUR> x{};
        float sx = 0.0f;
        float sxx = 0.0f;
    };
    static constexpr int kShiftPlaces = 256;
    // The terms kept for the shift s, compared bit for bit; null when none
    // are kept.
    const ShiftTerms* findShift(float s) const;
    // Keeps the terms of the shift s in its place, in the stead of those of
    // another shift there.
    void keepShift(float s, const ShiftTerms& terms);

  private:
    struct Fit {
        Depths depths{};
        Increments increments{};
    };
    std::array<Fit, kKept> fits_{};
    int count_ = 0;  // places in use
    int next_ = 0;   // the place the next fit takes when all are in use

    struct KeptShift {
        bool known = false;
        uint32_t shift = 0;  // the bits of s
        ShiftTerms terms{};
    };
    std::array<KeptShift, kShiftPlaces> shifts_{};
};

}  // namespace kavri
