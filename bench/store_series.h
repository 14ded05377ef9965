// Many series stored into one new database file, as the program stores its
// storms: a file created by ZOPEN with a chosen size class, the program name
// set, one ZPTDTS call per series of 864 values at 5 minutes (three days, so
// three day blocks, three records), and ZCLOSE. The library's messages are
// formatted as in a run and then dropped.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kavri::bench {

inline constexpr int kSeriesValues = 864;  // 3 days at 5 minutes
inline constexpr int kBlocksPerSeries = 3;

// A size class of a new file (ZSET "HSIZ", 1..8), or 0 for the library's
// default (class 4, the one the program's files get).
using SizeClass = int16_t;

// The values of every series: a storm-like run of small increments.
std::vector<float> seriesValues();

// The class the library picks for a file of this many records (ZSET "SIZE"
// with a record count): the largest whose threshold does not exceed it.
SizeClass classForRecords(int32_t records);

// Stores series 1..count into a new file at path (which must not exist yet)
// and closes it; returns the file's size in bytes, or -1 when a call failed
// (message says which). synced: with the library's "SYNC" option, each
// store on the disk when it returns.
int64_t storeSeries(const std::filesystem::path& path, int count, SizeClass sizeClass,
                    std::string& message, bool synced = false);

// A fresh directory under the system's temporary directory, removed with
// everything in it when the object goes.
class TempDirectory {
  public:
    TempDirectory();
    ~TempDirectory();
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::filesystem::path& path() const { return dir_; }

  private:
    std::filesystem::path dir_;
};

}  // namespace kavri::bench
