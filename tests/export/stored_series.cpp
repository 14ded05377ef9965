/*
 * Independent check on a database file that a run has written: the file is opened with the library
 * and its records are counted, looked up and read back. Every library call goes through the
 * object's own state and file table, set up by the constructor. Messages are collected from before
 * the open until the close.
 */
#include "stored_series.h"

#include <gtest/gtest.h>

#include <chrono>

#include "dbstore/dbstore.h"
#include "dbstore/options.h"

namespace kavri::test {

int32_t dayOf(int year, unsigned month, unsigned day) {
    using namespace std::chrono;
    const sys_days date{std::chrono::year{year} / month / day};
    // Counting from 31 December 1899 makes 1 January 1900 day 1 and 1 February 1900 day 32.
    const sys_days dayZero{std::chrono::year{1899} / December / 31};
    return static_cast<int32_t>((date - dayZero).count());
}

StoredFile::StoredFile(const std::string& name) : table_(kIfltabProgram, 0) {
    setMessageSink(lib, [this](int32_t, const std::string& line) { lines_.push_back(line); });
    ZSET(lib, "READ", "ON", 0);
    int32_t status = 0;
    ZOPEN(lib, table_, name, status);
    if (status != 0) {
        ADD_FAILURE() << "the database file " << name << " does not open: status " << status;
    }
}

StoredFile::~StoredFile() {
    if (table_[0] != 0) ZCLOSE(lib, table_);
    // The sink captures this object, so it is dropped while lines_ still exists, and after the
    // close so that closing messages are kept.
    setMessageSink(lib, {});
}

int32_t StoredFile::records() {
    std::string unused;
    int32_t n = -1;
    ZINQIR(lib, table_, "NREC", unused, n);
    return n;
}

bool StoredFile::holds(const std::string& pathname) {
    return ZCHECK(lib, table_, {.CPATH = pathname, .NPATH = static_cast<int32_t>(pathname.size())})
        .LFOUND;
}

StoredSeries StoredFile::read(const std::string& pathname, const std::string& date,
                              const std::string& time, int16_t n) {
    StoredSeries s;
    RegularRead read = readRegularTimeSeries(
        lib, table_, {.pathname = pathname, .startDate = date, .startTime = time, .NVALS = n});
    s.series = std::move(read.series);
    s.status = read.ISTAT;
    std::string unused;
    // Asked after the read, because the version and program describe the last block read.
    ZINQIR(lib, table_, "RVER", unused, s.version);
    s.program.assign(6, ' ');
    int32_t number = 0;
    ZINQIR(lib, table_, "PROG", s.program, number);
    return s;
}

}  // namespace kavri::test
