// Reading a database file back after a run, through the library: the
// records it holds and the regular series stored under a pathname.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dbstore/library_state.h"
#include "timeseries/regular_reader.h"

namespace kavri::test {

// Day number of a calendar date (day 1 = 1 January 1900), reckoned without
// the library.
int32_t dayOf(int year, unsigned month, unsigned day);

// One series as read back.
struct StoredSeries {
    int16_t status = -1;   // the reader's status
    RegularSeries series;  // values, standard times, units, type
    int32_t version = 0;   // of the last block read
    std::string program;   // program name stamped on it (6 characters)
};

// What the file holds, read with the library.
class StoredFile {
  public:
    LibraryState lib;  // the database library's state, this object's own
    // Opens the file for reading only; the library's lines are collected.
    explicit StoredFile(const std::string& name);
    ~StoredFile();
    StoredFile(const StoredFile&) = delete;
    StoredFile& operator=(const StoredFile&) = delete;

    // Number of records in the file.
    int32_t records();
    // True when a record of exactly this pathname is stored.
    bool holds(const std::string& pathname);
    // n values of the series from date (DDMMMYYYY) and time (HHMM).
    StoredSeries read(const std::string& pathname, const std::string& date, const std::string& time,
                      int16_t n);

    const std::vector<std::string>& lines() const { return lines_; }

  private:
    std::vector<int32_t> table_;
    std::vector<std::string> lines_;
};

}  // namespace kavri::test
