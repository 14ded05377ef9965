/*
 * Orders pathnames for a catalog by comparing keys that catalogKey prepares. A key holds the split
 * path and the day number of its D part, so a sort can compare keys without parsing again, while
 * the string_view overload builds both keys on each call.
 */
#include "rbxmnt/record_order.h"

#include "dates/date_text_in.h"
#include "dates/day_number.h"

namespace kavri::rbxmnt {

namespace {

constexpr std::size_t kDPart = 3;

std::optional<int32_t> dateOf(const std::string& part) {
    int32_t day = 0;
    int16_t error = 0;
    TXTDAY(kSystemClock, part, day, error);
    if (error != 0 || day == kNoDate) return std::nullopt;
    return day;
}

}  // namespace

CatalogKey catalogKey(std::string_view path) {
    CatalogKey key{std::string(path), splitPath(path), std::nullopt};
    if (key.parts) key.day = dateOf((*key.parts)[kDPart]);
    return key;
}

bool catalogBefore(const CatalogKey& a, const CatalogKey& b) {
    const std::optional<PathParts>& pa = a.parts;
    const std::optional<PathParts>& pb = b.parts;
    if (pa.has_value() != pb.has_value()) return pa.has_value();
    if (!pa) return a.path < b.path;
    for (std::size_t k = 0; k < pa->size(); ++k) {
        const std::string& x = (*pa)[k];
        const std::string& y = (*pb)[k];
        if (x == y) continue;
        if (k == kDPart) {
            // Dates first, by day; then the other D parts by text.
            if (a.day.has_value() != b.day.has_value()) return a.day.has_value();
            // By text 01FEB1999 would come before 31JAN1999; the day numbers put January first.
            // Two spellings of the same day fall through to the text.
            if (a.day && *a.day != *b.day) return *a.day < *b.day;
        }
        return x < y;
    }
    return a.path < b.path;
}

bool catalogBefore(std::string_view a, std::string_view b) {
    return catalogBefore(catalogKey(a), catalogKey(b));
}

}  // namespace kavri::rbxmnt
