// What a run has achieved and what went wrong, counted as it goes: the exit
// status and the closing summary on standard error are made from it.
#pragma once

#include <cstdint>
#include <string>

namespace kavri {

struct RunOutcome {
    int32_t basins = 0;             // basin passes read
    int32_t computed = 0;           // passes whose storm was computed without error
    int32_t inputErrors = 0;        // numbered input errors of the passes that had some
    int32_t calculationErrors = 0;  // the same for calculation errors
    int32_t storesFailed = 0;       // storms the database store did not take
    int32_t warnings = 0;           // warnings written to standard error
    bool strict = false;            // --strict: a warning makes the run fail
    std::string reportName;         // the report file, empty for the console

    int32_t notComputed() const { return basins - computed; }
    // Something asked for was not done: the run must not end with status 0.
    bool failed() const {
        return notComputed() > 0 || inputErrors > 0 || calculationErrors > 0 || storesFailed > 0 ||
               (strict && warnings > 0);
    }
};

}  // namespace kavri
