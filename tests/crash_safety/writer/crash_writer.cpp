// The writer that the crash test kills: crash_writer FILE SIZE FILL COUNT
// [OFFSET] opens FILE (a new file of size name SIZE when it does not exist),
// makes the COUNT stores of crash::runPlan(FILL, COUNT), each of series n +
// OFFSET (0 when not given: writers side by side use ranges of their own),
// and reports each store as
// soon as it has returned: "start" before the open, "opened" after it,
// "stored <n> <gen>" after each store and "closed" after ZCLOSE. Every line
// is flushed at once, so that the test knows what had returned when the
// process died.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "common/stop.h"
#include "crash_safety/crash_plan.h"
#include "crash_safety/crash_store.h"
#include "dbstore/dbstore.h"
#include "dbstore/library_state.h"
#include "dbstore/options.h"
#include "timeseries/regular_store.h"

namespace {

using kavri::crash::Store;

void report(const std::string& line) {
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    kavri::LibraryState lib;
    if (argc != 5 && argc != 6) {
        std::fputs("usage: crash_writer FILE SIZE FILL COUNT [OFFSET]\n", stderr);
        return 2;
    }
    const int offset = argc == 6 ? std::atoi(argv[5]) : 0;
    try {
        const kavri::crash::Run run = kavri::crash::runPlan(std::atoi(argv[3]), std::atoi(argv[4]));
        kavri::ZSET(lib, "MLEV", " ", 0);
        kavri::ZSET(lib, "SIZE", argv[2], 0);
        report("start");
        std::array<int32_t, kavri::kIfltabProgram> table{};
        int32_t status = -99;
        kavri::ZOPEN(lib, table, argv[1], status);
        if (status != 0) {
            report("open status " + std::to_string(status));
            return 1;
        }
        kavri::ZSET(lib, "PRGN", "KAVR", 0);
        report("opened");
        for (Store s : run.stores) {
            s.n += offset;
            const int16_t istat = kavri::crash::storeSeries(lib, table, s);
            if (istat != 0) {
                report("failed " + std::to_string(s.n) + " " + std::to_string(istat));
                return 1;
            }
            report("stored " + std::to_string(s.n) + " " + std::to_string(s.gen));
        }
        kavri::ZCLOSE(lib, table);
        report("closed");
        return 0;
    } catch (const kavri::ProgramStop& stop) {
        report(std::string("stopped ") + stop.what());
        return 1;
    } catch (const std::exception& error) {
        report(std::string("error ") + error.what());
        return 3;
    }
}
