// A run's context for the database write: the report on a file in a fresh
// directory, the library's lines routed to the run's units, and DBNAME a
// file in that directory. Each test starts with a fresh library state.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "dbstore/library_state.h"
#include "records/context.h"

namespace kavri::test {

class ExportRun : public ::testing::Test {
  protected:
    LibraryState lib;  // the database library's state, this object's own
    void SetUp() override;
    void TearDown() override;

    ProgramContext& ctx() { return *ctx_; }
    std::string file(const std::string& name) const { return (dir_ / name).string(); }

    // A new run in the same directory, as a second program run would be:
    // fresh context and library state, the same database file name.
    void startRun();

    // WRRBX for the card "ZW" + columns (from card column 3).
    void write(const std::string& columns, const std::string& name, float tint,
               std::span<const float> values);
    // The driver's closing of the database file at shutdown.
    void closeDatabase();

    // The report so far (the report unit is closed first).
    std::vector<std::string> report();

    // The database file as the library names it.
    std::string databaseFile() const { return file("STORMS.RBX"); }

  private:
    std::filesystem::path dir_;
    std::istringstream consoleIn_;
    std::ostringstream consoleOut_;
    std::unique_ptr<ProgramContext> ctx_;
    int run_ = 0;
};

}  // namespace kavri::test
