// The whole program on a card deck: the input is the deck file. Each input
// gets a fresh program context and library state, the deck, report and punch
// files in a private directory, the table file of data/ and a fixed clock,
// and runs through the driver from the banner to shutdown. A stop of the run
// (a malformed punch format, a fatal error of the database library) is the
// way the program answers bad input, not a fault. Every deck is run twice: the
// run is deterministic, so both runs must leave the same report, punch file
// and console text; a difference means that state outlived its run.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "common/stop.h"
#include "dbstore/library_state.h"
#include "driver/driver.h"
#include "driver/internal_files.h"
#include "driver/library_links.h"
#include "fuzz/targets.h"
#include "fuzz/work_directory.h"
#include "records/context.h"

namespace kavri::fuzz {
namespace {

// The private directory of this process, removed at exit.
const WorkDirectory& workDirectory() {
    static const WorkDirectory dir("deck");
    return dir;
}

void removeOutputs(const WorkDirectory& dir) {
    std::error_code ignored;
    for (const char* name : {"report.txt", "punch.txt", "KAVRBX.RBX"}) {
        std::filesystem::remove(dir.file(name), ignored);
    }
}

struct RunOutput {
    std::string report;
    std::string punch;
    std::string console;
    bool operator==(const RunOutput&) const = default;
};

void openUnit(ProgramContext& ctx, int unit, const std::string& name, OpenStatus status) {
    require(ctx.units.open(unit, name, status) == 0, "the run's file opens: " + name);
}

// One run of the program on the deck file.
RunOutput runOnce(const WorkDirectory& dir) {
    removeOutputs(dir);
    LibraryState lib;
    std::istringstream consoleIn;
    std::ostringstream consoleOut;
    {
        // Warnings and stop messages join the console's text, not the
        // fuzzer's own standard error.
        ProgramContext ctx(consoleIn, consoleOut, consoleOut);
        const LibraryLinksGuard links(lib);
        ctx.clock.setOverride(ClockTime{1991, 3, 5, 9, 7, 3, 0});
        try {
            openUnit(ctx, ctx.cardio.INP, dir.file("deck.dat"), OpenStatus::Old);
            openUnit(ctx, ctx.cardio.IOUT, dir.file("report.txt"), OpenStatus::New);
            openUnit(ctx, ctx.cardio.IPUN, dir.file("punch.txt"), OpenStatus::New);
            ctx.dbfile.DBNAME = dir.file("KAVRBX.RBX");
            ctx.dbfile.DBNAME.resize(255, ' ');
            openInternalFiles(ctx, KAVRI_SOURCE_DIR "/data/KAVRIT.DAT");
            runDriver(lib, ctx);
        } catch (const ProgramStop& stop) {
            consoleOut << "stop " << stop.exitStatus() << ": " << stop.what() << '\n';
        }
        ctx.units.closeAll();
    }
    return RunOutput{readFile(dir.file("report.txt")), readFile(dir.file("punch.txt")),
                     consoleOut.str()};
}

}  // namespace

int runDeck(const uint8_t* data, std::size_t size) {
    const WorkDirectory& dir = workDirectory();
    {
        std::ofstream deck(dir.file("deck.dat"), std::ios::binary | std::ios::trunc);
        deck.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        require(static_cast<bool>(deck), "the deck file is written");
    }
    const RunOutput first = runOnce(dir);
    const RunOutput second = runOnce(dir);
    require(first == second, "two runs of the same deck give the same report, punch and console");
    return 0;
}

}  // namespace kavri::fuzz
