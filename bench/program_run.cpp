/*
 * Prepares a scratch directory and runs the whole program inside the calling process. RunDirectory
 * lays down the deck under the name that arguments() gives, with the table file beside it;
 * runProgram enters the directory, clears the outputs of an earlier run and takes the program from
 * start to shutdown. The working directory belongs to the whole process, so two runs must not
 * overlap in different threads.
 */
#include "program_run.h"

#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string_view>

#include "cmdline/command_tail.h"
#include "common/stop.h"
#include "dbstore/library_state.h"
#include "driver/driver.h"
#include "driver/driver_calls.h"
#include "driver/library_links.h"
#include "driver/program_start.h"
#include "records/context.h"
#include "synthetic_deck.h"

namespace kavri::bench {

namespace {

// Changes the working directory for the lifetime of the object.
class WorkingDirectory {
  public:
    explicit WorkingDirectory(const std::filesystem::path& dir)
        : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(dir);
    }
    ~WorkingDirectory() {
        std::error_code ignored;
        // The error_code overload keeps a failed change from throwing out of the destructor.
        std::filesystem::current_path(previous_, ignored);
    }
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

  private:
    std::filesystem::path previous_;
};

}  // namespace

RunDirectory::RunDirectory(const std::vector<std::string>& cards) {
    std::string pattern = (std::filesystem::temp_directory_path() / "kavri-bench-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so pattern holds the real directory name afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    dir_ = pattern;
    if (!writeDeck((dir_ / "deck.dat").string(), cards)) std::abort();
    std::filesystem::copy_file(std::filesystem::path(KAVRI_SOURCE_DIR) / "data" / "KAVRIT.DAT",
                               dir_ / "KAVRIT.DAT");
}

RunDirectory::~RunDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

std::vector<std::string> RunDirectory::arguments() {
    return {"INPUT=deck.dat", "OUTPUT=report.txt", "PUNCH=punch.txt", "RBXFILE=storms.rbx"};
}

int runProgram(LibraryState& lib, const std::filesystem::path& dir,
               const std::vector<std::string>& arguments, std::string& message) {
    const WorkingDirectory here(dir);
    // Every file of the run, and the database library's run-wide state
    // (its unit numbers count up through a run), start afresh, as in a new
    // process. The library names the database file in upper case.
    for (const char* output : {"report.txt", "punch.txt", "STORMS.RBX"}) {
        std::error_code ignored;
        std::filesystem::remove(dir / output, ignored);
    }
    startAfresh(lib);
    std::istringstream consoleIn;
    // Declared outside the try so that the console text outlives ctx and the handler can add to
    // it.
    std::ostringstream consoleOut;
    int status = 0;
    try {
        const std::vector<std::string_view> views(arguments.begin(), arguments.end());
        AttachState attach;
        attach.commandTail = joinCommandTail(views);
        attach.consoleIsTerminal = false;
        ProgramContext ctx(consoleIn, consoleOut);
        // Declared after ctx and so destroyed before it, also when a stop unwinds the run.
        const LibraryLinksGuard links(lib);
        startProgram(ctx, attach);
        const DriverCalls calls = builtDriverCalls(lib);
        startReport(lib, ctx);
        runDecks(ctx, calls);
        shutdown(lib, ctx, calls);
    } catch (const ProgramStop& stop) {
        // A stop skips whatever steps remain; its text joins the console output and its exit
        // status replaces the 0.
        consoleOut << stop.what();
        status = stop.exitStatus();
    }
    message = consoleOut.str();
    return status;
}

}  // namespace kavri::bench
