/*
 * Reads a series back through the library and grades it value by value against what the crash
 * writer's generations hold. readSeries turns a library stop into a flag, so that compare can
 * grade a failed read as Wrong. compare goes block by block, since a misplaced value is tolerated
 * only inside its own block.
 */
#include "series_match.h"

#include "common/stop.h"
#include "crash_plan.h"
#include "dbstore/library_state.h"
#include "timeseries/regular_reader.h"

namespace kavri::test {

namespace {

constexpr float kMissing = -901.0f;
// 864 / 3 = 288 values, so block 1 covers k = 288 to 575.
constexpr int kBlockValues = crash::kValues / 3;  // one day of 5-minute values

float expected(int n, int gen, int k) {
    return gen == 0 ? kMissing : crash::value(n, gen, k);
}

}  // namespace

ReadOutcome readSeries(LibraryState& lib, Ifltab table, int n) {
    ReadOutcome r;
    try {
        const RegularRead read = readRegularTimeSeries(lib, table,
                                                       {.pathname = crash::pathname(n),
                                                        .startDate = crash::kStartDate,
                                                        .startTime = crash::kStartTime,
                                                        .NVALS = crash::kValues});
        r.istat = read.ISTAT;
        r.values = read.series.values;
    } catch (const AbortRun&) {
        r.aborted = true;
    }
    return r;
}

Match compare(const ReadOutcome& r, int n, int gen, int oldGen) {
    if (r.aborted || r.values.size() != static_cast<std::size_t>(crash::kValues)) {
        return Match::Wrong;
    }
    bool allNew = true;
    bool allOld = true;
    int scrambledBlocks = 0;
    for (int block = 0; block < 3; ++block) {
        bool misplaced = false;
        for (int k = block * kBlockValues; k < (block + 1) * kBlockValues; ++k) {
            const float v = r.values[static_cast<std::size_t>(k)];
            const bool isNew = v == expected(n, gen, k);
            // A negative oldGen rules the old generation out, which leaves Exact and Wrong as the
            // only results.
            const bool isOld = oldGen >= 0 && v == expected(n, oldGen, k);
            allNew = allNew && isNew;
            allOld = allOld && isOld;
            if (isNew || isOld) continue;
            // A value wrong at k = 300 is looked for at positions 288 to 575, in both generations.
            bool ofTheBlock = false;
            for (int j = block * kBlockValues; j < (block + 1) * kBlockValues && !ofTheBlock; ++j) {
                ofTheBlock =
                    v == expected(n, gen, j) || (oldGen >= 0 && v == expected(n, oldGen, j));
            }
            if (!ofTheBlock || oldGen <= 0 || !crash::compressed(n)) return Match::Wrong;
            misplaced = true;
        }
        if (misplaced) ++scrambledBlocks;
    }
    // Misplaced values in a second block fail the series; with one such block the result is
    // Scrambled, even if other blocks are torn.
    if (scrambledBlocks > 1) return Match::Wrong;
    if (scrambledBlocks == 1) return Match::Scrambled;
    return allNew ? Match::Exact : allOld ? Match::Old : Match::Torn;
}

}  // namespace kavri::test
