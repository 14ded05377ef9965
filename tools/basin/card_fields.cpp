#include "basin/card_fields.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace kavri::basin {

std::optional<std::string> fixField(double value, int width, int maxDecimals) {
    if (!std::isfinite(value) || width < 2 || width > 40) {
        return std::nullopt;
    }
    for (int decimals = maxDecimals; decimals >= 0; --decimals) {
        char text[64];
        // With no decimals the point still ends the number ("12.").
        const int n = decimals > 0
                          ? std::snprintf(text, sizeof text, "%*.*f", width, decimals, value)
                          : std::snprintf(text, sizeof text, "%*.0f.", width - 1, value);
        if (n == width) {
            // A value that rounds to zero is written without a sign.
            const std::string written(text);
            if (written.find_first_of("123456789") == std::string::npos && value != 0.0) {
                return fixField(0.0, width, decimals);
            }
            return written;
        }
    }
    return std::nullopt;
}

}  // namespace kavri::basin
