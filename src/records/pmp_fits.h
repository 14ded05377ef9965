// PmpFits: the PMP curve fits of the run, kept for reuse. A fit depends on
// the five cumulative depths at the storm area alone, so depths met again
// (the same HP table in a later basin, the chosen storm area fitted once in
// the search and again for the storm table) take the increments found then
// instead of a new search for s. The search itself keeps the logarithms of
// the shifted durations, ln(n + s), for the shifts s it tries: every search
// tries the same coarse shifts, and fine ones that other searches tried.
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

    using Logs = std::array<float, PMPCOM::NDUR>;  // ln(n + s), n = 1, 2, 4, 8, 12
    static constexpr int kLogPlaces = 256;
    // The logarithms kept for the shift s, compared bit for bit; null when
    // none are kept.
    const Logs* findLogs(float s) const;
    // Keeps the logarithms of the shift s in its place, in the stead of those
    // of another shift there.
    void keepLogs(float s, const Logs& logs);

  private:
    struct Fit {
        Depths depths{};
        Increments increments{};
    };
    std::array<Fit, kKept> fits_{};
    int count_ = 0;  // places in use
    int next_ = 0;   // the place the next fit takes when all are in use

    struct ShiftLogs {
        bool known = false;
        uint32_t shift = 0;  // the bits of s
        Logs logs{};
    };
    std::array<ShiftLogs, kLogPlaces> logs_{};
};

}  // namespace kavri
