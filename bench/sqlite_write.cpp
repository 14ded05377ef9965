/*
 * Creates a table in an SQLite file and inserts the series through one prepared statement, bound
 * again for each row. A small class owns the connection and closes it on every return. Synced,
 * each insert is a transaction of its own; unsynced, one transaction spans them all.
 */
#include "sqlite_write.h"

#include <sqlite3.h>

#include <cstdio>
#include <vector>

#include "store_series.h"

namespace kavri::bench {

namespace {

// The database, closed when the object goes.
class Database {
  public:
    explicit Database(const std::filesystem::path& path) {
        // A failed sqlite3_open usually still leaves a handle, which error() and the close need,
        // so the failure is kept apart in ok_.
        if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) ok_ = false;
    }
    ~Database() { sqlite3_close(db_); }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    bool run(const char* sql) {
        return ok_ && sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    sqlite3* handle() const { return db_; }
    std::string error() const { return db_ != nullptr ? sqlite3_errmsg(db_) : "no database"; }

  private:
    sqlite3* db_ = nullptr;
    bool ok_ = true;
};

}  // namespace

bool sqliteSeries(const std::filesystem::path& path, int count, std::string& message, bool synced) {
    Database db(path);
    // The synchronous setting comes before BEGIN because SQLite does not change it inside a
    // transaction.
    if (!db.run(synced ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=OFF") ||
        !db.run("CREATE TABLE series(name TEXT PRIMARY KEY, first_day INTEGER, "
                "interval INTEGER, vals BLOB)") ||
        (!synced && !db.run("BEGIN"))) {
        message = db.error();
        return false;
    }
    sqlite3_stmt* insert = nullptr;
    if (sqlite3_prepare_v2(db.handle(), "INSERT INTO series VALUES(?, ?, ?, ?)", -1, &insert,
                           nullptr) != SQLITE_OK) {
        message = db.error();
        return false;
    }
    const std::vector<float> values = seriesValues();
    const auto blobBytes = static_cast<int>(values.size() * sizeof(float));
    bool ok = true;
    for (int s = 1; s <= count && ok; ++s) {
        char name[48];
        std::snprintf(name, sizeof name, "/BASIN/S%05d/PRECIP-INC//5MIN/PMS/", s % 100000);
        // The name buffer ends with each pass, so SQLite copies it; values outlives the statement
        // and is bound without a copy. The reset readies the statement for the next row's binds.
        ok = sqlite3_bind_text(insert, 1, name, -1, SQLITE_TRANSIENT) == SQLITE_OK &&
             sqlite3_bind_int(insert, 2, 1) == SQLITE_OK &&
             sqlite3_bind_int(insert, 3, 5) == SQLITE_OK &&
             sqlite3_bind_blob(insert, 4, values.data(), blobBytes, SQLITE_STATIC) == SQLITE_OK &&
             sqlite3_step(insert) == SQLITE_DONE && sqlite3_reset(insert) == SQLITE_OK;
    }
    // Finalized before db closes, since sqlite3_close refuses a connection with live statements.
    // After a failed unsynced insert no COMMIT runs, and the close rolls the rows back.
    sqlite3_finalize(insert);
    if (!ok || (!synced && !db.run("COMMIT"))) {
        message = db.error();
        return false;
    }
    return true;
}

}  // namespace kavri::bench
