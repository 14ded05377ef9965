// The stored blocks of a series in a window of days, found by the library's
// lookup of each block's pathname: only the bins of those pathnames and the
// blocks' information blocks are read, whatever else the file holds.
#pragma once

#include <cstdint>
#include <vector>

#include "dbstore/library_state.h"
#include "rbxmnt/open_database.h"
#include "rbxmnt/series_block.h"
#include "rbxmnt/series_window.h"

namespace kavri::rbxmnt {

struct LookedUpBlocks {
    std::vector<StoredBlock> blocks;  // in date order
    int32_t damaged = 0;              // pathnames found whose information block is not theirs
};

// The blocks from first up to the block of lastDay that are stored as
// regular series.
LookedUpBlocks lookedUpBlocks(LibraryState& lib, Table& table, const SeriesBlock& first,
                              int32_t lastDay);

}  // namespace kavri::rbxmnt
