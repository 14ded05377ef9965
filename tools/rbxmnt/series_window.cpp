/*
 * Finds the stored blocks of one series by two routes and works out the times of its values.
 * storedBlocks filters records that were already read, while binnedBlocks walks the bins and reads
 * the information blocks of matching entries only. Both compare every part but D and sort by start
 * day. The time functions lead from a block to its first position, and from a standard time to the
 * true one.
 */
#include "rbxmnt/series_window.h"

#include <algorithm>
#include <set>
#include <string>

#include "dbstore/bin_entry.h"
#include "dbstore/constants.h"
#include "timeseries/compression/compress_layout.h"

namespace kavri::rbxmnt {

namespace {

constexpr int32_t kDayMinutes = 1440;
constexpr std::size_t kDPart = 3;

// The comparison is exact: parts that differ in case or blanks name another series.
bool sameSeries(const PathParts& a, const PathParts& b) {
    for (std::size_t k = 0; k < a.size(); ++k) {
        if (k != kDPart && a[k] != b[k]) return false;
    }
    return true;
}

void sortByDate(std::vector<StoredBlock>& blocks) {
    std::sort(blocks.begin(), blocks.end(),
              [](const StoredBlock& a, const StoredBlock& b) { return a.startDay < b.startDay; });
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
    sortByDate(blocks);
    return blocks;
}

std::optional<std::vector<StoredBlock>> binnedBlocks(const FileImage& image, const PathParts& parts,
                                                     Findings& findings) {
    // Without a layout the bins cannot be found, which gives nullopt; an empty vector means that
    // the walk was made and no block matched.
    const std::optional<FileLayout> layout = readLayout(image, findings);
    if (!layout) return std::nullopt;
    // A pathname of the series starts with /A/B/C/ and ends with /E/F/; only
    // those are kept and split.
    const PathAffixes affixes{"/" + parts[0] + "/" + parts[1] + "/" + parts[2] + "/",
                              "/" + parts[4] + "/" + parts[5] + "/"};
    const std::string& head = affixes.head;
    const std::string& tail = affixes.tail;
    const BinWalk walk = walkBins(image, *layout, findings, &affixes);
    std::vector<StoredBlock> blocks;
    std::set<std::string> seen;
    for (const BinEntry& entry : walk.entries) {
        // This search takes head and tail anywhere in the pathname, so it only spares the
        // splitting of most strangers; sameSeries below decides.
        if (entry.status != bin::kActive || entry.path.find(head) == std::string::npos ||
            entry.path.find(tail) == std::string::npos) {
            continue;
        }
        std::string why;
        const std::optional<SeriesBlock> block = blockOfPath(entry.path, why);
        if (!block || !sameSeries(block->parts, parts)) continue;
        // Read before the pathname is marked as seen, so an entry with an unreadable information
        // block does not keep a later entry of the same pathname from counting.
        const std::optional<RecordInfo> r = readRecordInfo(image, *layout, entry, findings);
        if (!r) continue;
        // The first readable entry of a pathname counts and a further one becomes a finding. The
        // data type is tested after this, so a record of another type claims its pathname too.
        if (!seen.insert(entry.path).second) {
            findings.add(secondEntry(entry));
            continue;
        }
        if (r->dataType == kRegularTimeSeries) blocks.push_back({block->startDay, r->quality == 1});
    }
    sortByDate(blocks);
    return blocks;
}

Instant firstPosition(const SeriesBlock& block) {
    // The midnight that opens firstDay is written as minute 1440 of the day before. Position 1
    // lies one interval later: 01:00 of firstDay for an hourly series.
    return addIntervals({block.firstDay - 1, kDayMinutes}, block.interval, 1);
}

// An offset of 0 means the value stands at its standard time. Otherwise it counts from the start
// of the interval: an hourly value at 10:00 with offset 15 belongs to 09:00 plus 15 minutes,
// 09:15.
Instant trueTime(const Instant& standard, int32_t interval, int32_t offset) {
    if (offset == 0) return standard;
    return addMinutes(addIntervals(standard, interval, -1), offset);
}

bool isMissing(const SeriesValue& v) {
    // Equality without a tolerance is meant: the missing value is a fixed marker, and a number
    // merely close to it is data.
    return v.value == compress::kMissing;
}

}  // namespace kavri::rbxmnt
