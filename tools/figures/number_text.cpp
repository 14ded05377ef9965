/*
 * Turns doubles into printable text. Whole values below 1e9 get comma groups built on fixed(),
 * other finite values get six significant digits, and NaN or infinity becomes a plain "-".
 */
#include "figures/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kavri::figures {

std::string fixed(double value, int decimals) {
    if (!std::isfinite(value)) {
        return "-";
    }
    char buf[400];  // the longest double in fixed point, 309 digits, and the decimals
    std::snprintf(buf, sizeof buf, "%.*f", std::clamp(decimals, 0, 6), value);
    std::string s = buf;
    // Rounding can leave a minus before zeros alone: -0.04 with one decimal prints as "-0.0" and
    // becomes "0.0".
    if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) {
        s.erase(0, 1);
    }
    return s;
}

std::string tickLabel(double value) {
    const double v = value;
    if (!std::isfinite(v)) {
        return "-";
    }
    if (std::fabs(v) >= 1e9 || std::fabs(v - std::round(v)) > 1e-9 * std::max(1.0, std::fabs(v))) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.6g", v);
        return buf;
    }
    std::string digits = fixed(std::fabs(v), 0);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where a multiple of three digits remains: 25000 gets it at i = 2, giving
        // "25,000".
        if (i > 0 && (digits.size() - i) % 3 == 0 && std::fabs(v) >= 1000) {
            out += ',';
        }
        out += digits[i];
    }
    return (v < 0 && out != "0" ? "-" : "") + out;
}

}  // namespace kavri::figures
