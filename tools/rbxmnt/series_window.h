// What print shows of a series: the blocks the file holds, and the values
// of a block with their true times.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rbxmnt/file_contents.h"
#include "rbxmnt/instant.h"
#include "rbxmnt/series_block.h"

namespace kavri::rbxmnt {

struct SeriesValue {
    Instant time;  // the true time: the standard time, or one interval
                   // earlier plus the time offset of a series stored with one
    float value = 0.0f;
    int32_t flag = 0;
};

struct StoredBlock {
    int32_t startDay = 0;  // the date of its D part
    bool flags = false;    // it stores quality flags
};

// The stored blocks of the series the parts name (any D part), in date order.
std::vector<StoredBlock> storedBlocks(const FileContents& contents, const PathParts& parts);
// The same from the bins of the file and the information blocks of the
// series' entries alone; nullopt when the permanent section cannot be
// walked. Findings are those of what was read.
std::optional<std::vector<StoredBlock>> binnedBlocks(const FileImage& image, const PathParts& parts,
                                                     Findings& findings);

// The time of position 1 of a block.
Instant firstPosition(const SeriesBlock& block);

// The true time of a value stored at a standard time.
Instant trueTime(const Instant& standard, int32_t interval, int32_t offset);

bool isMissing(const SeriesValue& v);

}  // namespace kavri::rbxmnt
