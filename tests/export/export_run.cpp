/*
 * Plays successive program runs against one temporary directory per test. SetUp makes the
 * directory and calls startRun(), which a test can call again to meet the same database name with
 * a fresh context. The library state is connected to the current context, so each teardown or
 * restart disconnects it before that context is destroyed.
 */
#include "export_run.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "common/text.h"
#include "dbstore/dbstore.h"
#include "dbstore/library_state.h"
#include "driver/driver_calls.h"
#include "driver/library_links.h"
#include "export/wrrbx.h"
#include "records/storm_interval.h"

namespace kavri::test {

void ExportRun::SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kavri-export-XXXXXX").string();
    // mkdtemp replaces the X's inside pattern itself, so dir_ can be taken from it only
    // afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    dir_ = pattern;
    startRun();
}

void ExportRun::TearDown() {
    disconnectLibraries(lib);
    ctx_.reset();
    startAfresh(lib);
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

void ExportRun::startRun() {
    disconnectLibraries(lib);
    ctx_.reset();
    startAfresh(lib);
    ctx_ = std::make_unique<ProgramContext>(consoleIn_, consoleOut_);
    ctx_->clock.setOverride(ClockTime{1991, 3, 5, 9, 7, 3, 0});
    // The number gives each run its own report, report1.txt then report2.txt, as the unit is
    // opened with OpenStatus::New.
    const std::string name = "report" + std::to_string(++run_) + ".txt";
    if (ctx_->units.open(ctx_->cardio.IOUT, file(name), OpenStatus::New) != 0) std::abort();
    connectLibraries(lib, *ctx_);
    ctx_->dbfile.DBNAME = fixedText(file("storms.rbx"), ctx_->dbfile.DBNAME.size());
}

void ExportRun::write(const std::string& columns, const std::string& name, float tint,
                      std::span<const float> values) {
    ctx_->dbfile.ZWTEXT = fixedText("  " + columns, 80);
    WRRBX(lib, *ctx_,
          {.VAL = values,
           .N = static_cast<int16_t>(values.size()),
           .NAME = fixedText(name, 8),
           .interval = stormInterval(tint).wholeMinutes});
}

void ExportRun::closeDatabase() {
    if (ctx_->dbfile.DBOPEN) builtDriverCalls(lib).ZCLOSE(*ctx_);
}

std::vector<std::string> ExportRun::report() {
    // The unit stays closed afterwards; the next startRun() opens another report.
    ctx_->units.close(ctx_->cardio.IOUT);
    std::ifstream in(file("report" + std::to_string(run_) + ".txt"), std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace kavri::test
