/*
 * Builds the measured workload: one storm-like series is generated, then written under a new name
 * for each count through a single open file. The library state and the file table are local to one
 * call of storeSeries and pass through its ZSET, ZOPEN, ZPTDTS and ZCLOSE calls in that order, so
 * runs share no state here. The size is read from the file system only after the close.
 */
#include "store_series.h"

#include <stdlib.h>

#include <array>
#include <cstdio>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "dates/day_number.h"
#include "dbstore/dbstore.h"
#include "dbstore/library_state.h"
#include "dbstore/options.h"
#include "timeseries/regular_store.h"

namespace kavri::bench {

namespace {

constexpr int32_t kInterval = 5;

// The record thresholds of the eight size classes.
constexpr std::array<int32_t, 8> kClassThresholds = {1, 21, 100, 500, 2000, 8000, 15000, 30000};

}  // namespace

// The step of 7 modulo 500 gives a sawtooth from 0 to 0.499: index 71 gives 0.497, index 72 wraps
// to 0.004.
std::vector<float> seriesValues() {
    std::vector<float> v(kSeriesValues);
    for (int k = 0; k < kSeriesValues; ++k) {
        v[static_cast<std::size_t>(k)] = 0.001f * static_cast<float>((k * 7) % 500);
    }
    return v;
}

// Relies on the thresholds ascending, since the last match wins: 3000 records pass 2000 but not
// 8000, giving class 5. Counts below 1 stay in class 1.
SizeClass classForRecords(int32_t records) {
    SizeClass chosen = 1;
    for (std::size_t c = 0; c < kClassThresholds.size(); ++c) {
        if (kClassThresholds[c] <= records) chosen = static_cast<SizeClass>(c + 1);
    }
    return chosen;
}

int64_t storeSeries(const std::filesystem::path& path, int count, SizeClass sizeClass,
                    std::string& message, bool synced) {
    LibraryState lib;  // as at the start of a run: units and open counts from the start
    setMessageSink(lib, [](int32_t, const std::string&) {});

    // Set before ZOPEN, which creates the file; class 0 skips the call and so keeps the default.
    if (sizeClass > 0) ZSET(lib, "HSIZ", "", sizeClass);
    if (synced) ZSET(lib, "SYNC", "ON", 0);
    std::vector<int32_t> table(600, 0);
    int32_t openStatus = 0;
    ZOPEN(lib, table, path.string(), openStatus);
    if (openStatus != 0) {
        message = "ZOPEN status " + std::to_string(openStatus);
        return -1;
    }
    ZSET(lib, "PRGN", "KAVR", 0);

    const int32_t firstDay = DAYNUM(2000, 1, 1);
    const std::vector<float> values = seriesValues();
    int64_t result = 0;
    for (int s = 1; s <= count; ++s) {
        char name[16];
        // The modulo holds the name at six characters, matching NB = 6 below; series 12 becomes
        // S00012.
        std::snprintf(name, sizeof name, "S%05d", s % 100000);
        const ZptdtsResult r = ZPTDTS(lib, table,
                                      {.partA = "BASIN",
                                       .NA = 5,
                                       .partB = name,
                                       .NB = 6,
                                       .partC = "PRECIP-INC",
                                       .NC = 10,
                                       .partF = "PMS",
                                       .NF = 3,
                                       .startDay = firstDay,
                                       .startMinutes = kInterval,
                                       .endDay = firstDay + 2,
                                       .endMinutes = 1440,
                                       .interval = kInterval,
                                       .values = values,
                                       .units = "INCHES",
                                       .type = "PER-CUM"});
        // A short count is a failure too, even with status 0. Minute 5 of the first day to minute
        // 1440 of the third is 3 * 288 = 864 values.
        if (r.ISTAT != 0 || r.NVALS != kSeriesValues) {
            message = "ZPTDTS status " + std::to_string(r.ISTAT) + " at series " +
                      std::to_string(s) + ", " + std::to_string(r.NVALS) + " values";
            result = -1;
            break;
        }
    }
    // Reached after a failed store as well, so an opened file is closed either way.
    ZCLOSE(lib, table);
    if (result < 0) return result;
    // The file carries the name as the library normalised it.
    std::string name;
    int length = 0;
    bool exists = false;
    ZFNAME(path.string(), name, length, exists);
    return static_cast<int64_t>(std::filesystem::file_size(name.substr(0, length)));
}

TempDirectory::TempDirectory() {
    // mkdtemp overwrites the six trailing X characters in place, so the pattern must be a writable
    // string and holds the real path afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "kavri-store-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary directory");
    }
    dir_ = pattern;
}

// The error_code overload keeps a failed removal from throwing out of the destructor.
TempDirectory::~TempDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

}  // namespace kavri::bench
