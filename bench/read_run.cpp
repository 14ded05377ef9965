// One read run, for profiling the series reader: kavri_read_run FILE COUNT
// reads series 1..COUNT of a file that kavri_store_run wrote (864 values at
// 5 minutes from 1 January 2000, 00:05), each through the library's reader,
// and prints the sum of all values read. Instructions per series read:
// (a run of 1001 series less a run of 1) / 1000.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "dbstore/dbstore.h"
#include "dbstore/library_state.h"
#include "store_series.h"
#include "timeseries/regular_reader.h"

int main(int argc, char** argv) {
    kavri::LibraryState lib;
    if (argc != 3) {
        std::fprintf(stderr, "usage: kavri_read_run FILE COUNT\n");
        return 2;
    }
    const int count = std::atoi(argv[2]);
    std::string name;  // as the library names files
    int length = 0;
    bool exists = false;
    kavri::ZFNAME(argv[1], name, length, exists);
    if (count < 1 || !exists) {
        std::fprintf(stderr, "kavri_read_run: FILE must exist and COUNT be 1 or more\n");
        return 2;
    }
    kavri::setMessageSink(lib, [](int32_t, const std::string&) {});
    std::vector<int32_t> table(600, 0);
    int32_t status = 0;
    kavri::ZOPEN(lib, table, argv[1], status);
    if (status != 0) {
        std::fprintf(stderr, "kavri_read_run: ZOPEN status %d\n", status);
        return 1;
    }
    double sum = 0.0;
    kavri::RegularSeries series;
    for (int s = 1; s <= count; ++s) {
        char path[64];
        std::snprintf(path, sizeof path, "/BASIN/S%05d/PRECIP-INC//5MIN/PMS/", s % 100000);
        kavri::RegularRead read =
            kavri::readRegularTimeSeries(lib, table,
                                         {.pathname = path,
                                          .startDate = "01JAN2000",
                                          .startTime = "0005",
                                          .NVALS = kavri::bench::kSeriesValues});
        series = std::move(read.series);
        const int16_t istat = read.ISTAT;
        if (istat != 0) {
            std::fprintf(stderr, "kavri_read_run: %s: status %d\n", path, istat);
            kavri::ZCLOSE(lib, table);
            return 1;
        }
        for (float v : series.values) sum += v;
    }
    kavri::ZCLOSE(lib, table);
    std::printf("%.3f\n", sum);
    return 0;
}
