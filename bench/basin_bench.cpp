// One basin's storm computation as the driver runs it after the basin's cards
// are read: the PMP tables (PMPTAB), the boundary (BNDGEO) and the storm
// (PMSBAS: area and orientation search, storm table, temporal distribution
// at 5 minutes, printed hyetograph), then its exporters (punch cards and the
// database write). The report and the punch file are files that every
// computation rewrites from their start, so that they stay one basin long;
// the database file stays open, as in a run, and every computation stores a
// basin of a new name, as the basins of a deck do.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "cards/rdbasn.h"
#include "dbstore/library_state.h"
#include "driver/deflts.h"
#include "driver/driver.h"
#include "driver/driver_calls.h"
#include "driver/internal_files.h"
#include "driver/library_links.h"
#include "driver/rddeck.h"
#include "program_run.h"
#include "records/context.h"
#include "synthetic_deck.h"

namespace kavri::bench {
namespace {

// A context holding basin 1 of the benchmark deck as its cards left it, and a
// copy of its records to start every computation from.
class ReadBasin {
  public:
    LibraryState lib;  // the database library's state, this object's own
    ReadBasin() : files_(deckCards(1)), ctx_(std::make_unique<ProgramContext>(in_, out_)) {
        const std::string dir = files_.path().string();
        ctx_->units.open(ctx_->cardio.INP, dir + "/deck.dat", OpenStatus::Old);
        ctx_->units.open(ctx_->cardio.IOUT, dir + "/report.txt", OpenStatus::Unknown);
        ctx_->units.open(ctx_->cardio.IPUN, dir + "/punch.txt", OpenStatus::Unknown);
        openInternalFiles(*ctx_, dir + "/KAVRIT.DAT");
        ctx_->dbfile.DBNAME = dir + "/storms.rbx";
        startRun(lib, *ctx_);  // banner and generalized tables
        bool IEOF = false;
        RDDECK(*ctx_, IEOF);
        DEFLTS(*ctx_);
        bool DECKND = false;
        int16_t NERR = 0;
        RDBASN(*ctx_, DECKND, NERR);
        ok_ = !IEOF && NERR == 0;
        cards_ = *ctx_;
    }
    ~ReadBasin() {
        if (ctx_->dbfile.DBOPEN) builtDriverCalls(lib).ZCLOSE(*ctx_);
        ctx_.reset();
        disconnectLibraries(lib);
    }
    ReadBasin(const ReadBasin&) = delete;
    ReadBasin& operator=(const ReadBasin&) = delete;

    bool ok() const { return ok_; }

    // The basin as the driver computes it; false on a calculation error.
    bool compute(const DriverCalls& calls) {
        // The cards' records again, but the database file as it is now.
        DBFILE db = std::move(ctx_->dbfile);
        static_cast<ProgramRecords&>(*ctx_) = cards_;
        ctx_->dbfile = std::move(db);
        char name[16];
        std::snprintf(name, sizeof name, "  X%05ld", ++computed_ % 100000);
        ctx_->basin.BNAME = name;
        ctx_->units.at(ctx_->cardio.IOUT).rewind();
        ctx_->units.at(ctx_->cardio.IPUN).rewind();
        int16_t NERR = 0;
        BasinResults results;
        calls.PMPTAB(*ctx_, results);
        calls.BNDGEO(*ctx_, NERR, results);
        calls.PMSBAS(*ctx_, NERR, results);
        exportResults(*ctx_, calls, results);
        return NERR == 0;
    }

    // The report of the last computation.
    std::string report() {
        ctx_->units.close(ctx_->cardio.IOUT);
        std::ifstream in(files_.path() / "report.txt");
        std::stringstream text;
        text << in.rdbuf();
        ctx_->units.open(ctx_->cardio.IOUT, (files_.path() / "report.txt").string(),
                         OpenStatus::Unknown);
        return text.str();
    }

  private:
    RunDirectory files_;
    std::istringstream in_;
    std::ostringstream out_;
    std::unique_ptr<ProgramContext> ctx_;
    ProgramRecords cards_;
    bool ok_ = false;
    long computed_ = 0;
};

// The computation searched both area and orientation and distributed the
// storm at 5 minutes.
bool searchedFully(ReadBasin& basin, const DriverCalls& calls) {
    if (!basin.ok() || !basin.compute(calls)) return false;
    const std::string s = basin.report();
    return s.find(" VARYING STORM AREA SIZE AND FIXED ORIENTATION") != s.npos &&
           s.find(" FIXED STORM AREA SIZE AND VARYING ORIENTATION") != s.npos &&
           s.find(" TIME INTERVAL =   5. MINUTES") != s.npos;
}

void BM_FullSearchBasin(benchmark::State& state) {
    LibraryState lib;
    const DriverCalls calls = builtDriverCalls(lib);
    ReadBasin basin;
    if (!searchedFully(basin, calls)) {
        state.SkipWithError("the benchmark basin was not searched and distributed as intended");
        return;
    }
    for (auto _ : state) {
        if (!basin.compute(calls)) {
            state.SkipWithError("calculation error");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["boundary_points"] = kBoundaryPoints;
}
BENCHMARK(BM_FullSearchBasin)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kavri::bench
