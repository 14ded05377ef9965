// kavri_bench_deck N FILE: writes the benchmark deck of N basins to FILE, for
// runs of the program itself (timing, peak memory, instruction counts).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "synthetic_deck.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: kavri_bench_deck BASINS FILE\n");
        return 2;
    }
    char* end = nullptr;
    const long basins = std::strtol(argv[1], &end, 10);
    if (*end != '\0' || basins < 1 || basins > 9999) {
        std::fprintf(stderr, "kavri_bench_deck: BASINS must be 1..9999\n");
        return 2;
    }
    if (!kavri::bench::writeDeck(argv[2], kavri::bench::deckCards(static_cast<int>(basins)))) {
        std::fprintf(stderr, "kavri_bench_deck: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
