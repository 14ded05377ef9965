#include "records/pmp_fits.h"

#include <bit>
#include <cstring>

namespace kavri {

namespace {

// The place of the shift with these bits: the top bits of a multiplicative
// hash, which spreads neighbouring shifts.
std::size_t shiftPlace(uint32_t shift) {
    constexpr int kPlaceBits = std::countr_zero(static_cast<unsigned>(PmpFits::kShiftPlaces));
    static_assert(PmpFits::kShiftPlaces == 1 << kPlaceBits, "a power of two");
    return (shift * 2654435761u) >> (32 - kPlaceBits);
}

}  // namespace

const PmpFits::Increments* PmpFits::find(const Depths& depths) const {
    for (int i = 0; i < count_; ++i) {
        const Fit& fit = fits_[static_cast<std::size_t>(i)];
        // Bit for bit on purpose: a NaN matches itself and -0 does not match 0.
        // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
        if (std::memcmp(fit.depths.data(), depths.data(), sizeof(Depths)) == 0)
            return &fit.increments;
    }
    return nullptr;
}

void PmpFits::keep(const Depths& depths, const Increments& increments) {
    int place = count_;
    if (count_ < kKept) {
        ++count_;
    } else {
        place = next_;
        next_ = (next_ + 1) % kKept;
    }
    fits_[static_cast<std::size_t>(place)] = {depths, increments};
}

const PmpFits::ShiftTerms* PmpFits::findShift(float s) const {
    const auto shift = std::bit_cast<uint32_t>(s);
    const KeptShift& kept = shifts_[shiftPlace(shift)];
    return kept.known && kept.shift == shift ? &kept.terms : nullptr;
}

void PmpFits::keepShift(float s, const ShiftTerms& terms) {
    const auto shift = std::bit_cast<uint32_t>(s);
    shifts_[shiftPlace(shift)] = {true, shift, terms};
}

}  // namespace kavri
