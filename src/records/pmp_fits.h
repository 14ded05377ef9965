// PmpFits: the PMP curve fits of the run, kept for reuse. A fit depends on
// the five cumulative depths at the storm area alone, so depths met again
// (the same HP table in a later basin, the chosen storm area fitted once in
// the search and again for the storm table) take the increments found then
// instead of a new search for s.
#pragma once

#include <array>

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

  private:
    struct Fit {
        Depths depths{};
        Increments increments{};
    };
    std::array<Fit, kKept> fits_{};
    int count_ = 0;  // places in use
    int next_ = 0;   // the place the next fit takes when all are in use
};

}  // namespace kavri
