// Whole runs of the program, in this process as its main runs them: a deck
// of N benchmark basins read, listed, computed, printed and punched, with the
// files in a directory of their own.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "dbstore/library_state.h"
#include "program_run.h"
#include "synthetic_deck.h"

namespace kavri::bench {
namespace {

// Punch cards of one basin: the heading and 864 values ten to a card.
constexpr long kPunchCardsPerBasin = 1 + 87;

long lineCount(const std::filesystem::path& file) {
    std::ifstream in(file);
    long n = 0;
    for (std::string line; std::getline(in, line);) ++n;
    return n;
}

void BM_Deck(benchmark::State& state) {
    LibraryState lib;
    const int basins = static_cast<int>(state.range(0));
    const RunDirectory dir(deckCards(basins));
    std::string message;
    for (auto _ : state) {
        if (runProgram(lib, dir.path(), RunDirectory::arguments(), message) != 0 ||
            message.find("NORMAL END OF KAVRI") == std::string::npos) {
            state.SkipWithError(("the run did not end normally: " + message).c_str());
            return;
        }
    }
    // Every basin was computed and punched.
    if (lineCount(dir.path() / "punch.txt") != kPunchCardsPerBasin * basins) {
        state.SkipWithError("not every basin was punched");
        return;
    }
    state.SetItemsProcessed(state.iterations() * basins);
    state.counters["basins"] = basins;
    state.counters["report_MiB"] =
        static_cast<double>(std::filesystem::file_size(dir.path() / "report.txt")) /
        (1024.0 * 1024.0);
}
BENCHMARK(BM_Deck)->Arg(1)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace kavri::bench
