// Single-precision arithmetic of the compression methods: rounding to the
// nearest whole number (halves away from zero) and scaling by powers of ten.
#pragma once

namespace kavri::compress {

// The whole number nearest to x, halves away from zero.
float nearest(float x);

// x x 10^n for n in -15..16: a multiplication by 10^n for n >= 0, a division
// by 10^-n otherwise, so that the common small powers are exact factors.
float timesTenTo(float x, int n);

}  // namespace kavri::compress
