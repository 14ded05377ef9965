#include "rbxmnt/record_order.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <optional>
#include <string>
#include <unordered_map>

#include "dates/date_text_in.h"
#include "dates/day_number.h"
#include "rbxmnt/series_block.h"

namespace kavri::rbxmnt {

namespace {

constexpr std::size_t kDPart = 3;
constexpr std::size_t kParts = 6;

using Ranks = std::array<int32_t, kParts>;

// Ranks take 21 bits each, three to a word: enough for 2,097,152 distinct
// values of a part, far more records than a file of the largest size holds.
constexpr int kRankBits = 21;
constexpr uint64_t kRankMask = (uint64_t{1} << kRankBits) - 1;

std::optional<int32_t> dateOf(const std::string& part) {
    int32_t day = 0;
    int16_t error = 0;
    TXTDAY(kSystemClock, part, day, error);
    if (error != 0 || day == kNoDate) return std::nullopt;
    return day;
}

// The rank of each distinct value of part k among the split pathnames,
// written into ranks[i][k]: values by text, D parts that are dates first
// and by day.
void rankPart(const std::vector<std::optional<PathParts>>& parts, std::size_t k,
              std::vector<Ranks>& ranks) {
    std::unordered_map<std::string_view, int32_t> ids;
    std::vector<std::string_view> values;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (!parts[i]) continue;
        const std::string_view value = (*parts[i])[k];
        const auto [at, fresh] = ids.try_emplace(value, static_cast<int32_t>(values.size()));
        if (fresh) values.push_back(value);
        ranks[i][k] = at->second;
    }
    std::vector<std::optional<int32_t>> days(values.size());
    if (k == kDPart) {
        for (std::size_t v = 0; v < values.size(); ++v) days[v] = dateOf(std::string(values[v]));
    }
    std::vector<int32_t> sorted(values.size());
    std::iota(sorted.begin(), sorted.end(), 0);
    std::sort(sorted.begin(), sorted.end(), [&](int32_t x, int32_t y) {
        const auto& dx = days[static_cast<std::size_t>(x)];
        const auto& dy = days[static_cast<std::size_t>(y)];
        if (dx.has_value() != dy.has_value()) return dx.has_value();
        if (dx && *dx != *dy) return *dx < *dy;
        return values[static_cast<std::size_t>(x)] < values[static_cast<std::size_t>(y)];
    });
    std::vector<int32_t> rankOf(values.size());
    for (std::size_t r = 0; r < sorted.size(); ++r) {
        rankOf[static_cast<std::size_t>(sorted[r])] = static_cast<int32_t>(r);
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i]) ranks[i][k] = rankOf[static_cast<std::size_t>(ranks[i][k])];
    }
}

}  // namespace

std::vector<std::size_t> catalogOrder(const std::vector<std::string_view>& paths) {
    std::vector<std::optional<PathParts>> parts(paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i) parts[i] = splitPath(paths[i]);
    std::vector<Ranks> ranks(paths.size());
    for (std::size_t k = 0; k < kParts; ++k) rankPart(parts, k, ranks);
    if (paths.size() > kRankMask) {
        // Beyond what two words hold: the ranks compared as they stand.
        std::vector<std::size_t> order(paths.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
            if (parts[x].has_value() != parts[y].has_value()) return parts[x].has_value();
            if (parts[x] && ranks[x] != ranks[y]) return ranks[x] < ranks[y];
            return paths[x] < paths[y];
        });
        return order;
    }
    // The six ranks packed into two words, which the sort compares as a
    // pair, the first word's top bit set for a pathname that did not split.
    struct Item {
        uint64_t high = 0;
        uint64_t low = 0;
        std::size_t index = 0;
    };
    const auto field = [](int32_t rank) { return static_cast<uint64_t>(rank) & kRankMask; };
    std::vector<Item> items(paths.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Ranks& r = ranks[i];
        items[i].index = i;
        if (!parts[i]) {
            items[i].high = uint64_t{1} << 63;
            continue;
        }
        items[i].high = field(r[0]) << (2 * kRankBits) | field(r[1]) << kRankBits | field(r[2]);
        items[i].low = field(r[3]) << (2 * kRankBits) | field(r[4]) << kRankBits | field(r[5]);
    }
    std::sort(items.begin(), items.end(), [&](const Item& x, const Item& y) {
        if (x.high != y.high) return x.high < y.high;
        if (x.low != y.low) return x.low < y.low;
        return paths[x.index] < paths[y.index];
    });
    std::vector<std::size_t> order(items.size());
    for (std::size_t k = 0; k < items.size(); ++k) order[k] = items[k].index;
    return order;
}

}  // namespace kavri::rbxmnt
