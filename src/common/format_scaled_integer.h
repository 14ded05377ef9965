// |x| x 10^p rounded half away from zero to an integer, when that can be
// decided exactly in double arithmetic: the fast path of Fw.d output.
#pragma once

#include <cstdint>

namespace kavri::format_detail {

// Sets rounded to |magnitude| x 10^power rounded half away from zero and
// returns true when power is 0..22 (10^power is then a double exactly) and
// the product is below 2^52; returns false otherwise (also for NaN).
// magnitude must not be negative.
bool roundScaled(double magnitude, int power, uint64_t& rounded);

}  // namespace kavri::format_detail
