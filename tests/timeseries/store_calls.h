// Calls of the store and the reader with the arguments most tests leave at
// their defaults, and the stored records of a file found by pathname.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "dbstore/library_state.h"
#include "file_invariants.h"
#include "store_fixture.h"
#include "timeseries/regular_reader.h"
#include "timeseries/regular_store.h"

namespace kavri::test {

// Wraps one round trip of a series: store hands values to ZSRTSX, readBack fetches them through
// the reader, and recordOf looks the block up in the file itself. The settings here stand in for
// whatever a call leaves out. recordOf knows only the words its FileWords holds, so a test flushes
// the table before it builds one.
struct StoreArgs {
    std::vector<int32_t> flags;  // with quality flags when not empty
    std::string units = "IN";
    std::string type = "PER-CUM";
    std::vector<int32_t> userHeader;
    int16_t iplan = 0;
    // 0 leaves the choice to the stored block or the file's defaults, -1 asks for no compression,
    // and 1 to 5 name a scheme.
    int16_t jcomp = 0;
    float base = 0.0f;
    bool baseSwitch = false;
    bool sizeSwitch = false;
    int16_t precision = 0;
};

inline int16_t store(LibraryState& lib, Table& t, const std::string& path, const std::string& date,
                     const std::string& time, const std::vector<float>& values,
                     const StoreArgs& a = {}) {
    // Both counts are narrowed to 16 bits, so a call can carry at most 32767 values.
    return ZSRTSX(lib, t,
                  {.pathname = path,
                   .startDate = date,
                   .startTime = time,
                   .NVALS = static_cast<int16_t>(values.size()),
                   .values = values,
                   .qualityFlags = a.flags,
                   .useQuality = !a.flags.empty(),
                   .units = a.units,
                   .type = a.type,
                   .userHeader = a.userHeader,
                   .NUHEAD = static_cast<int16_t>(a.userHeader.size()),
                   .IPLAN = a.iplan,
                   .JCOMP = a.jcomp,
                   .baseValue = a.base,
                   .baseSwitch = a.baseSwitch,
                   .sizeSwitch = a.sizeSwitch,
                   .precision = a.precision});
}

inline RegularSeries readBack(LibraryState& lib, Table& t, const std::string& path,
                              const std::string& date, const std::string& time, int16_t n,
                              int16_t expectedStatus = 0) {
    RegularRead read = readRegularTimeSeries(
        lib, t, {.pathname = path, .startDate = date, .startTime = time, .NVALS = n});
    RegularSeries s = std::move(read.series);
    // A wrong status is recorded without ending the test, so the caller still gets the series to
    // compare.
    EXPECT_EQ(read.ISTAT, expectedStatus) << path << " " << date << " " << time;
    return s;
}

// The stored record of a pathname in the file on disk (path empty when none).
inline RecordInfo recordOf(const FileWords& f, const std::string& path) {
    // Every call walks the whole file again and drops the problems found, so soundness needs a
    // checkFile of its own.
    for (const RecordInfo& r : checkFile(f).records) {
        if (r.path == path) return r;
    }
    return {};
}

// Values 1, 2, 3, ...
inline std::vector<float> counting(int n, float first = 1.0f) {
    std::vector<float> v(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) v[static_cast<std::size_t>(i)] = first + static_cast<float>(i);
    return v;
}

}  // namespace kavri::test
