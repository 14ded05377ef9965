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
#include "driver/driver.h"
#include "driver/driver_calls.h"
#include "driver/internal_files.h"
#include "driver/library_links.h"
#include "platform/held_signals.h"
#include "records/context.h"

namespace {

// Start-up: the four files by keyword, then the scratch and table files.
// The internal files are opened after ATTEND, so that a help request or a
// misspelt keyword is answered even where no table file lies.
void startUp(kavri::ProgramContext& ctx, kavri::AttachState& attach) {
    const kavri::CARDIO& io = ctx.cardio;
    // The names of the three opened files are not kept; the database file's
    // is, in DBNAME. Both hold the longest name the command line accepts.
    std::string name(kavri::kMaxNameLength, ' ');
    ctx.dbfile.DBNAME.assign(kavri::kMaxNameLength, ' ');
    int16_t status = 0;
    kavri::ATTACH(attach, ctx.units, io.INP, "INPUT", "STDIN", "P=Y", name, status);
    kavri::ATTACH(attach, ctx.units, io.IOUT, "OUTPUT", "STDOUT", "P=Y", name, status);
    kavri::ATTACH(attach, ctx.units, io.IPUN, "PUNCH", "PUNCH", "   ", name, status);
    kavri::ATTACH(attach, ctx.units, 0, "RBXFILE", "KAVRBX.RBX", "NOP,P=Y,S=N", ctx.dbfile.DBNAME,
                  status);
    kavri::ATTEND(attach, ctx.units);
    kavri::openInternalFiles(ctx);
}

}  // namespace

int main(int argc, char** argv) {
    // SIGINT, SIGTERM and SIGHUP during a store are held until the file is
    // consistent; outside a store they end the run as before.
    kavri::held_signals::install();
    try {
        const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
        kavri::AttachState attach;
        attach.commandTail = kavri::joinCommandTail(arguments);
        attach.consoleIsTerminal = ::isatty(STDIN_FILENO) == 1;

        kavri::ProgramContext ctx;
        const kavri::LibraryLinksGuard links;  // before ctx goes away
        startUp(ctx, attach);

        // ---- Deck processing (the driver) ---------------------------------
        // The banner and the generalized tables, then the decks until the end
        // of the input.
        const kavri::DriverCalls calls = kavri::builtDriverCalls();
        kavri::startRun(ctx);
        try {
            kavri::runDecks(ctx, calls);
        } catch (const kavri::SignalStop& stop) {
            return kavri::stopBySignal(ctx, calls, stop);
        }
        // --------------------------------------------------------------------

        // Shutdown: the database file if it was opened, the units in their
        // fixed order, "NORMAL END OF KAVRI" on standard output.
        kavri::shutdown(ctx, calls);
        return 0;
    } catch (const kavri::ProgramStop& stop) {
        // The context, and with it every unit, is closed by now.
        if (std::string_view(stop.what()).size() > 0) std::cout << stop.what() << '\n';
        std::cout.flush();
        return stop.exitStatus();
    } catch (const std::exception& error) {
        std::cout.flush();
        std::cerr << "kavri: internal error: " << error.what() << std::endl;
        return 3;
    }
}
