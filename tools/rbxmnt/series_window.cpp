#include "rbxmnt/series_window.h"

#include <algorithm>

#include "dbstore/constants.h"
#include "timeseries/compress_layout.h"

namespace kavri::rbxmnt {

namespace {

constexpr int32_t kDayMinutes = 1440;
constexpr std::size_t kDPart = 3;

bool sameSeries(const PathParts& a, const PathParts& b) {
    for (std::size_t k = 0; k < a.size(); ++k) {
        if (k != kDPart && a[k] != b[k]) return false;
    }
    return true;
}

bool missing(const SeriesValue& v) {
    return v.value == compress::kMissing;
}

}  // namespace

std::vector<int32_t> storedBlockDays(const FileContents& contents, const PathParts& parts) {
    std::vector<int32_t> days;
    for (const RecordInfo& r : contents.records) {
        if (r.dataType != kRegularTimeSeries) continue;
        std::string why;
        const std::optional<SeriesBlock> block = blockOfPath(r.path, why);
        if (block && sameSeries(block->parts, parts)) days.push_back(block->startDay);
    }
    std::sort(days.begin(), days.end());
    return days;
}

Instant firstPosition(const SeriesBlock& block) {
    return addIntervals({block.firstDay - 1, kDayMinutes}, block.interval, 1);
}

Instant trueTime(const Instant& standard, int32_t interval, int32_t offset) {
    if (offset == 0) return standard;
    return addMinutes(addIntervals(standard, interval, -1), offset);
}

void trimMissing(std::vector<SeriesValue>& values, bool front, bool back) {
    if (back) {
        while (!values.empty() && missing(values.back())) values.pop_back();
    }
    if (front) {
        const auto first = std::find_if_not(values.begin(), values.end(), missing);
        values.erase(values.begin(), first);
    }
}

}  // namespace kavri::rbxmnt
