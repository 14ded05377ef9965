#include "figures/number_text.h"

#include <cmath>
#include <cstdio>

#include "figures/coordinates.h"

namespace kavri::figures {

std::string fixed(double value, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, drawable(value));
    std::string s = buf;
    if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) {
        s.erase(0, 1);
    }
    return s;
}

std::string tickLabel(double value) {
    const double v = drawable(value);
    if (std::fabs(v - std::round(v)) > 1e-9 * std::max(1.0, std::fabs(v))) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.6g", v);
        return buf;
    }
    std::string digits = fixed(std::fabs(v), 0);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0 && std::fabs(v) >= 1000) {
            out += ',';
        }
        out += digits[i];
    }
    return (v < 0 && out != "0" ? "-" : "") + out;
}

}  // namespace kavri::figures
