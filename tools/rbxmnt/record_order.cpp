#include "rbxmnt/record_order.h"

#include <optional>

#include "rbxmnt/series_block.h"
#include "timeseries/dates/date_text_in.h"
#include "timeseries/dates/day_number.h"

namespace kavri::rbxmnt {

namespace {

constexpr std::size_t kDPart = 3;

std::optional<int32_t> dateOf(const std::string& part) {
    int32_t day = 0;
    int16_t error = 0;
    TXTDAY(part, day, error);
    if (error != 0 || day == kNoDate) return std::nullopt;
    return day;
}

}  // namespace

bool catalogBefore(std::string_view a, std::string_view b) {
    const std::optional<PathParts> pa = splitPath(a);
    const std::optional<PathParts> pb = splitPath(b);
    if (pa.has_value() != pb.has_value()) return pa.has_value();
    if (!pa) return a < b;
    for (std::size_t k = 0; k < pa->size(); ++k) {
        const std::string& x = (*pa)[k];
        const std::string& y = (*pb)[k];
        if (x == y) continue;
        if (k == kDPart) {
            // Dates first, by day; then the other D parts by text.
            const std::optional<int32_t> dx = dateOf(x);
            const std::optional<int32_t> dy = dateOf(y);
            if (dx.has_value() != dy.has_value()) return dx.has_value();
            if (dx && *dx != *dy) return *dx < *dy;
        }
        return x < y;
    }
    return a < b;
}

}  // namespace kavri::rbxmnt
