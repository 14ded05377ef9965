// One block of a regular series read through the library's reader, with
// the true time of every value. A block whose time offset lies outside one
// interval has no true times to give: its values are not read.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "rbxmnt/open_database.h"
#include "rbxmnt/series_block.h"
#include "rbxmnt/series_window.h"

namespace kavri::rbxmnt {

struct BlockReading {
    std::vector<SeriesValue> values;  // every position of the block, in order
    std::string units;                // as stored, blanks at the end dropped
    std::string type;
    bool undecodable = false;          // stored, but cannot be decoded: all missing
    std::optional<std::string> fault;  // why the block cannot be shown (no values then)
};

// Throws CommandError when the reader fails otherwise.
BlockReading readSeriesBlock(Table& table, const std::string& pathname, const SeriesBlock& block);

}  // namespace kavri::rbxmnt
