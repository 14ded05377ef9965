// One store of the crash writer's plan into an open file: the values of
// generation s.gen of series s.n, through the full store with compression
// for every fourth series and through ZPTDTS for the others. Shared by the
// writer program and the tests that store beside it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "crash_safety/crash_plan.h"
#include "dbstore/dbstore.h"
#include "dbstore/library_state.h"
#include "timeseries/regular_store.h"

namespace kavri::crash {

inline int16_t storeSeries(LibraryState& lib, Ifltab table, const Store& s) {
    std::vector<float> values;
    for (int k = 0; k < kValues; ++k) values.push_back(value(s.n, s.gen, k));
    if (compressed(s.n)) {
        return ZSRTSX(lib, table,
                      {.pathname = pathname(s.n),
                       .startDate = kStartDate,
                       .startTime = kStartTime,
                       .NVALS = kValues,
                       .values = values,
                       .units = "CFS",
                       .type = "INST-VAL",
                       .JCOMP = 1});
    }
    const std::string b = partB(s.n);
    return ZPTDTS(lib, table,
                  {.partA = "CRASH",
                   .NA = 5,
                   .partB = b,
                   .NB = static_cast<int16_t>(b.size()),
                   .partC = "FLOW",
                   .NC = 4,
                   .partF = "RUN",
                   .NF = 3,
                   .startDay = kFirstDay,
                   .startMinutes = 5,
                   .endDay = kFirstDay + 2,
                   .endMinutes = 1440,
                   .interval = kInterval,
                   .values = values,
                   .units = "CFS",
                   .type = "INST-VAL"})
        .ISTAT;
}

}  // namespace kavri::crash
