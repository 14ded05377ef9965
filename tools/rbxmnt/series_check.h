// The checks of a regular time-series record against its pathname: a block
// the pathname names, as many values as that block holds, the internal
// header with a time offset inside one interval, and data words that hold those values (plain, with
// quality flags, or compressed with a header that decodes).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "dbstore/library_state.h"
#include "rbxmnt/file_image.h"
#include "rbxmnt/findings.h"
#include "rbxmnt/record_info.h"
#include "rbxmnt/series_block.h"

namespace kavri::rbxmnt {

// What is wrong with a block's time offset: it must lie within one
// interval. nullopt for a sound one.
std::optional<std::string> offsetProblem(int32_t offset, const SeriesBlock& block);

// The calendar keeps the blocks of the D and E parts met before.
void checkSeriesRecord(LibraryState& lib, BlockCalendar& calendar, const FileImage& image,
                       const RecordInfo& record, Findings& findings);

}  // namespace kavri::rbxmnt
