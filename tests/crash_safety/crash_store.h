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
#include "timeseries/regular_store.h"

namespace kavri::crash {

inline int16_t storeSeries(Ifltab table, const Store& s) {
    std::vector<float> values;
    for (int k = 0; k < kValues; ++k) values.push_back(value(s.n, s.gen, k));
    const std::array<int32_t, 1> noHeader{};
    int16_t istat = -99;
    if (compressed(s.n)) {
        ZSRTSX(table, pathname(s.n), kStartDate, kStartTime, kValues, values, {}, false, "CFS",
               "INST-VAL", noHeader, 0, 0, 1, 0.0f, false, false, 0, istat);
        return istat;
    }
    const std::string b = partB(s.n);
    int16_t nvals = 0;
    ZPTDTS(table, "CRASH", 5, b, static_cast<int16_t>(b.size()), "FLOW", 4, "RUN", 3, kFirstDay, 5,
           kFirstDay + 2, 1440, kInterval, noHeader, 0, 0, values, nvals, "CFS", "INST-VAL", istat);
    return istat;
}

}  // namespace kavri::crash
