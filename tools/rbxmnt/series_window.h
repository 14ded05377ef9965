// What print shows of a series: the blocks to read, from the ones the file
// holds or from the window asked for, and the values of a window with their
// true times.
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

// The start dates (D parts) of the stored blocks of the series the parts
// name (any D part), in date order.
std::vector<int32_t> storedBlockDays(const FileContents& contents, const PathParts& parts);

// The time of position 1 of a block.
Instant firstPosition(const SeriesBlock& block);

// The true time of a value stored at a standard time.
Instant trueTime(const Instant& standard, int32_t interval, int32_t offset);

// Removes the missing values before the first and after the last value
// that is not missing, at the ends asked for.
void trimMissing(std::vector<SeriesValue>& values, bool front, bool back);

}  // namespace kavri::rbxmnt
