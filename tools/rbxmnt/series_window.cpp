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

}  // namespace

std::vector<StoredBlock> storedBlocks(const FileContents& contents, const PathParts& parts) {
    std::vector<StoredBlock> blocks;
    for (const RecordInfo& r : contents.records) {
        if (r.dataType != kRegularTimeSeries) continue;
        std::string why;
        const std::optional<SeriesBlock> block = blockOfPath(r.path, why);
        if (block && sameSeries(block->parts, parts)) {
            blocks.push_back({block->startDay, r.quality == 1});
        }
    }
    std::sort(blocks.begin(), blocks.end(),
              [](const StoredBlock& a, const StoredBlock& b) { return a.startDay < b.startDay; });
    return blocks;
}

Instant firstPosition(const SeriesBlock& block) {
    return addIntervals({block.firstDay - 1, kDayMinutes}, block.interval, 1);
}

Instant trueTime(const Instant& standard, int32_t interval, int32_t offset) {
    if (offset == 0) return standard;
    return addMinutes(addIntervals(standard, interval, -1), offset);
}

bool isMissing(const SeriesValue& v) {
    return v.value == compress::kMissing;
}

}  // namespace kavri::rbxmnt
