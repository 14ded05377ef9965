// The program kavri: binds its files by command-line keyword, opens its
// internal files, processes the decks of the input, and closes everything in
// a fixed order. A stop anywhere below ends up here as ProgramStop, which
// gives the final message and the exit status.
#include <unistd.h>

#include <cstdint>
#include <exception>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "cmdline/attach.h"
#include "cmdline/command_tail.h"
#include "cmdline/limits.h"
#include "common/stop.h"
#include "platform/io_error.h"
#include "platform/unit_table.h"
#include "records/records.h"

namespace {

using kavri::AttachState;
using kavri::ProgramRecords;
using kavri::UnitTable;

constexpr std::string_view kTableFile = "KAVRIT.DAT";

// Opens one of the program's own files; a failure ends the run with the
// I/O layer's report.
void openInternal(UnitTable& units, int16_t unit, std::string_view name, kavri::OpenStatus status) {
    if (const int error = units.open(unit, name, status, kavri::BlankMode::Zero); error != 0) {
        const std::string file = name.empty() ? std::string("(SCRATCH)") : std::string(name);
        throw kavri::IoRuntimeError("I/O ERROR " + std::to_string(error) + ": CANNOT OPEN " + file +
                                    " ON UNIT " + std::to_string(unit));
    }
}

// Start-up: the four files by keyword, then the scratch and table files.
// The internal files are opened after ATTEND, so that a help request or a
// misspelt keyword is answered even where no table file lies.
void startUp(ProgramRecords& records, UnitTable& units, AttachState& attach) {
    kavri::CARDIO& io = records.cardio;
    // Names of the three opened files are not kept; the database file's name
    // is, in DBNAME. Both hold the longest name the command line accepts.
    std::string name(kavri::kMaxNameLength, ' ');
    records.dbfile.DBNAME.assign(kavri::kMaxNameLength, ' ');
    int16_t status = 0;
    kavri::ATTACH(attach, units, io.INP, "INPUT", "STDIN", "P=Y", name, status);
    kavri::ATTACH(attach, units, io.IOUT, "OUTPUT", "STDOUT", "P=Y", name, status);
    kavri::ATTACH(attach, units, io.IPUN, "PUNCH", "PUNCH", "   ", name, status);
    kavri::ATTACH(attach, units, 0, "RBXFILE", "KAVRBX.RBX", "NOP,P=Y,S=N", records.dbfile.DBNAME,
                  status);
    kavri::ATTEND(attach, units);
    openInternal(units, io.ISCR, "", kavri::OpenStatus::Scratch);
    openInternal(units, io.ITAB, kTableFile, kavri::OpenStatus::Old);
}

// Shutdown: the units in their fixed order, the scratch file deleted.
void shutDown(ProgramRecords& records, UnitTable& units) {
    const kavri::CARDIO& io = records.cardio;
    units.close(io.INP);
    units.close(io.IPUN);
    units.close(io.ISCR, kavri::CloseStatus::Delete);
    units.close(io.ITAB);
    units.close(io.IOUT);
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
        AttachState attach;
        attach.commandTail = kavri::joinCommandTail(arguments);
        attach.consoleIsTerminal = ::isatty(STDIN_FILENO) == 1;

        UnitTable units;
        ProgramRecords records;
        startUp(records, units, attach);

        // ---- Deck processing -------------------------------------------
        // The driver connects here: the banner with block letters and the
        // generalized tables (start-up steps 8 to 10), then the deck loop
        // until the end of the input, and, if the database file was opened,
        // its ZCLOSE before the units are closed.
        // -----------------------------------------------------------------

        shutDown(records, units);
        std::cout << "NORMAL END OF KAVRI" << std::endl;
        return 0;
    } catch (const kavri::ProgramStop& stop) {
        std::cout.flush();
        if (std::string_view(stop.what()).size() > 0) std::cout << stop.what() << '\n';
        std::cout.flush();
        return stop.exitStatus();
    } catch (const std::exception& error) {
        std::cout.flush();
        std::cerr << "kavri: internal error: " << error.what() << std::endl;
        return 3;
    }
}
