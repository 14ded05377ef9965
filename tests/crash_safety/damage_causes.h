// The damage a kill of the crash writer can leave in a file, as rbxmnt
// check reports it, each kind with its cause in the buffer pool's write
// order. A flush writes the records beyond the highest record on the disk
// first, then the rest from buffer 6 down to buffer 1; the permanent section
// (record 1) stays in buffer 1 from one block to the next and so is always
// the last record a flush writes. Cut in between, the disk holds bins,
// hash-table words and information blocks that the permanent section does
// not count yet, or (in the last pass) a bin whose new entry points at an
// information block in a lower-numbered buffer not yet written.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "crash_plan.h"

namespace kavri::test {

// A fresh file cut before its layout was complete (empty, or a file size of
// 0): ZOPEN lays it out anew.
bool layoutCutShort(const std::vector<std::string>& problems);

// The kind of a problem line that the kill explains: the line names no
// pathname or one of the series of the store in progress (cut). Empty when
// the line is not explained.
std::string explain(const std::string& problem, const std::optional<crash::Store>& cut);

}  // namespace kavri::test
