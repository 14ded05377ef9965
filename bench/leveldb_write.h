// A peer of the database store: series of 864 values written to a new
// LevelDB database, one put per series (the pathname as key, the values as
// the value), unsynced, or synced (each put on the disk when it returns).
// Built only when LevelDB is found (Debian: libleveldb-dev).
#pragma once

#include <filesystem>
#include <string>

namespace kavri::bench {

// Creates the database directory (which must not exist yet), puts series
// 1..count and closes it; false with the reason when a call failed.
bool leveldbSeries(const std::filesystem::path& path, int count, std::string& message,
                   bool synced = false);

}  // namespace kavri::bench
