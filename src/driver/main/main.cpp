// The program kavri: binds its files by command-line keyword, opens its
// internal files, processes the decks of the input, and closes everything in
// a fixed order. A stop anywhere below ends up here as ProgramStop, which
// gives the final message and the exit status; a run that did not do all it
// was asked ends with status 1 and a summary line on standard error.
#include <algorithm>
#include <exception>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "cmdline/attach.h"
#include "cmdline/command_tail.h"
#include "cmdline/help_table.h"
#include "common/stop.h"
#include "dbstore/library_state.h"
#include "driver/driver.h"
#include "driver/driver_calls.h"
#include "driver/library_links.h"
#include "driver/program_start.h"
#include "driver/run_summary.h"
#include "export/exporter_list.h"
#include "platform/held_signals.h"
#include "platform/terminal.h"
#include "records/context.h"

namespace {

// The summary (when there is one) after everything else the run wrote.
void summarise(const kavri::ProgramContext& ctx, bool stopped) {
    std::cout.flush();
    const std::string summary = kavri::runSummary(ctx.outcome, stopped);
    if (!summary.empty()) std::cerr << summary << '\n';
}

}  // namespace

int main(int argc, char** argv) {
    // SIGINT, SIGTERM and SIGHUP during a store are held until the file is
    // consistent; outside a store they end the run as before.
    kavri::held_signals::install();
    std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    // --strict: a run that gave a warning does not end with status 0.
    const auto strict = std::remove(arguments.begin(), arguments.end(), "--strict");
    const bool strictRun = strict != arguments.end();
    arguments.erase(strict, arguments.end());
    // The program's own version, then the keyword routine's.
    if (arguments.size() == 1 && arguments[0] == "--version") {
        std::cout << "kavri " << KAVRI_VERSION << '\n' << kavri::kAttachVersionLine << '\n';
        return std::cout.flush() ? 0 : 1;
    }
    kavri::ProgramContext ctx;
    ctx.outcome.strict = strictRun;
    kavri::LibraryState lib;  // the database library's state, beside the context
    bool started = false;     // the decks were begun: a stop then gets a summary
    kavri::ExportSettings exports;
    exports.run.version = KAVRI_VERSION;
    kavri::DriverCalls calls;
    try {
        kavri::AttachState attach;
        attach.commandTail = kavri::joinCommandTail(arguments);
        attach.consoleIsTerminal = kavri::standardInputIsTerminal();

        const kavri::LibraryLinksGuard links(lib);  // before ctx goes away
        const kavri::StartedFiles files = kavri::startProgram(ctx, attach);
        exports.run.started = ctx.clock.now();
        exports.run.input = files.input;
        exports.run.tableFile = files.tableFile;
        exports.resultsPath = files.results;
        // The results file lists the cards each pass read.
        ctx.inputLog.keepCards = !files.results.empty();

        // ---- Deck processing (the driver) ---------------------------------
        // The banner, then the decks until the end of the input; the
        // exporters end with the run's status (a results file written then).
        calls = kavri::builtDriverCalls(lib, exports);
        kavri::startReport(lib, ctx);
        started = true;
        try {
            kavri::runDecks(ctx, calls);
        } catch (const kavri::SignalStop& stop) {
            const int status = kavri::stopBySignal(lib, ctx, calls, stop);
            summarise(ctx, true);
            return kavri::endExports(ctx, calls, status);
        }
        // --------------------------------------------------------------------

        // Shutdown: the database file if it was opened, the units in their
        // fixed order, "NORMAL END OF KAVRI" on standard output.
        kavri::shutdown(lib, ctx, calls);
        summarise(ctx, false);
        return kavri::endExports(ctx, calls, kavri::outcomeStatus(ctx.outcome));
    } catch (const kavri::ProgramStop& stop) {
        // The units are closed by now, or are closed with ctx. The stop's
        // own status stands (a signal's 128 + n among them); a stop that
        // reports success (the keyword table) says so on standard output.
        const std::string_view message = stop.what();
        std::ostream& channel = stop.exitStatus() == 0 ? std::cout : std::cerr;
        std::cout.flush();
        if (!message.empty()) channel << message << '\n';
        if (started) summarise(ctx, true);
        return started ? kavri::endExports(ctx, calls, stop.exitStatus()) : stop.exitStatus();
    } catch (const std::exception& error) {
        std::cout.flush();
        std::cerr << "kavri: internal error: " << error.what() << std::endl;
        return 3;
    }
}
