/*
 * Opens a fresh LevelDB database and puts the same block of values under a key made from each
 * series number, stopping at the first status that is not ok and handing its text back to the
 * caller.
 */
#include "leveldb_write.h"

#include <leveldb/db.h>
#include <leveldb/write_batch.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "store_series.h"

namespace kavri::bench {

bool leveldbSeries(const std::filesystem::path& path, int count, std::string& message,
                   bool synced) {
    leveldb::Options options;
    options.create_if_missing = true;
    options.error_if_exists = true;
    leveldb::DB* opened = nullptr;
    leveldb::Status status = leveldb::DB::Open(options, path.string(), &opened);
    if (!status.ok()) {
        message = status.ToString();
        return false;
    }
    // Open hands the database over to the caller; this owner closes it on every return below.
    const std::unique_ptr<leveldb::DB> db(opened);
    leveldb::WriteOptions write;
    write.sync = synced;
    const std::vector<float> values = seriesValues();
    // The slice only points into values, which must outlive the puts.
    const leveldb::Slice value(reinterpret_cast<const char*>(values.data()),
                               values.size() * sizeof(float));
    for (int s = 1; s <= count; ++s) {
        char name[48];
        std::snprintf(name, sizeof name, "/BASIN/S%05d/PRECIP-INC//5MIN/PMS/", s % 100000);
        status = db->Put(write, name, value);
        if (!status.ok()) {
            message = status.ToString();
            return false;
        }
    }
    return true;
}

}  // namespace kavri::bench
