// The closing line on standard error and the exit status it goes with.
#include "driver/run_summary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kavri {
namespace {

// The five counts share one type, so swapped arguments still compile; their order is basins,
// computed, input errors, calculation errors, storms not stored. Warnings and strict keep whatever
// RunOutcome starts with.
RunOutcome outcome(int32_t basins, int32_t computed, int32_t input, int32_t calculation,
                   int32_t notStored, std::string report) {
    RunOutcome o;
    o.basins = basins;
    o.computed = computed;
    o.inputErrors = input;
    o.calculationErrors = calculation;
    o.storesFailed = notStored;
    o.reportName = std::move(report);
    return o;
}

// Works on its own copy, so it can wrap an outcome() call directly inside the case table.
RunOutcome warned(RunOutcome o, int32_t warnings, bool strict) {
    o.warnings = warnings;
    o.strict = strict;
    return o;
}

TEST(RunSummary, SaysWhatWasNotDoneAndSetsTheStatus) {
    struct Case {
        RunOutcome outcome;
        bool stopped;
        std::string summary;
        int status;
    };
    // The basins not computed are the difference of the first two counts, not the number of
    // errors: 7 basins with 5 computed give "2 of 7" beside 3 + 1 errors. The noun after "of"
    // follows the total, hence "1 of 1 basin" but "1 of 2 basins".
    const std::vector<Case> cases = {
        {outcome(7, 7, 0, 0, 0, "report.txt"), false, "", 0},
        {outcome(0, 0, 0, 0, 0, ""), false, "", 0},
        {outcome(7, 5, 3, 1, 1, "report.txt"), false,
         "kavri: 2 of 7 basins not computed (3 input errors, 1 calculation error); 1 storm not "
         "stored; see report.txt",
         1},
        {outcome(1, 0, 1, 0, 0, ""), false, "kavri: 1 of 1 basin not computed (1 input error)", 1},
        // Passes after an error in their deck are read but not computed.
        {outcome(3, 0, 0, 2, 0, "r"), false,
         "kavri: 3 of 3 basins not computed (2 calculation errors); see r", 1},
        {outcome(4, 4, 0, 0, 2, "r"), false, "kavri: 2 storms not stored; see r", 1},
        {outcome(2, 1, 0, 0, 0, "r"), true, "kavri: run stopped; 1 of 2 basins not computed; see r",
         1},
        {outcome(0, 0, 0, 0, 0, ""), true, "kavri: run stopped", 0},
        // Warnings count only with --strict.
        {warned(outcome(2, 2, 0, 0, 0, "r"), 3, false), false, "", 0},
        {warned(outcome(2, 2, 0, 0, 0, "r"), 3, true), false, "kavri: 3 warnings (--strict); see r",
         1},
        {warned(outcome(2, 2, 0, 0, 0, "r"), 0, true), false, "", 0},
        {warned(outcome(2, 1, 1, 0, 0, ""), 1, true), false,
         "kavri: 1 of 2 basins not computed (1 input error); 1 warning (--strict)", 1},
    };
    for (const Case& c : cases) {
        // Cases expecting no summary share an empty label here.
        SCOPED_TRACE(c.summary);
        EXPECT_EQ(runSummary(c.outcome, c.stopped), c.summary);
        // The stop flag is not passed here, so the status rests on the outcome alone: a stopped
        // run with 1 of 2 basins computed expects 1, one with no basins 0.
        EXPECT_EQ(outcomeStatus(c.outcome), c.status);
    }
}

}  // namespace
}  // namespace kavri
