#include "records/pmp_fits.h"

#include <cstring>

namespace kavri {

const PmpFits::Increments* PmpFits::find(const Depths& depths) const {
    for (int i = 0; i < count_; ++i) {
        const Fit& fit = fits_[static_cast<std::size_t>(i)];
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

}  // namespace kavri
