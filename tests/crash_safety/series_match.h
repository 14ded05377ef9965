// Reading a series of the crash writer back from a file a kill left, and
// how what was read compares with the generations it may hold.
#pragma once

#include <cstdint>
#include <vector>

#include "dbstore/ifltab.h"
#include "dbstore/library_state.h"

namespace kavri::test {

enum class Match { Exact, Old, Torn, Scrambled, Wrong };

struct ReadOutcome {
    bool aborted = false;  // the library stopped (AbortRun)
    int16_t istat = -1;
    std::vector<float> values;
};

// The 864 values of series n, read with the series reader.
ReadOutcome readSeries(LibraryState& lib, Ifltab table, int n);

// Exact: every value of generation gen. When oldGen >= 0 (the store in
// progress at the kill; 0 when the series did not exist before it) also Old
// (every value still oldGen, or missing for 0), Torn (each value one or the
// other at its position: the blocks, and the records of a block, reach the
// disk one by one) and, for a compressed block rewritten in place,
// Scrambled: one block holds values of both generations of that block out
// of place, because its compression header and its data words lie in
// records written at different moments. Anything else is Wrong.
Match compare(const ReadOutcome& r, int n, int gen, int oldGen);

}  // namespace kavri::test
