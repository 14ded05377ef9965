// A peer of the database store: series of 864 values written to a new
// SQLite file, one row per series with its values as one BLOB, in one
// transaction and without syncing to the disk; or, synced, with synchronous
// FULL and a transaction per series (each series on the disk when its
// insert returns, as a store with the "SYNC" option).
// Built only when SQLite is found (Debian: libsqlite3-dev).
#pragma once

#include <filesystem>
#include <string>

namespace kavri::bench {

// Creates the file (which must not exist yet), writes series 1..count and
// closes it; false with the reason when a call failed.
bool sqliteSeries(const std::filesystem::path& path, int count, std::string& message,
                  bool synced = false);

}  // namespace kavri::bench
