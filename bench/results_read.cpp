// kavri_results_read FILE [REPEAT]: reads a results file with the tools'
// reader REPEAT times (default 10), as kavri-figures and kavri-basin do
// before their first figure or layer, and prints the basins read, the
// fastest read's wall time and the process's peak resident set (getrusage's
// ru_maxrss). Make the file with kavri_bench_deck 100 and kavri J=.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "results/results_reader.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: kavri_results_read FILE [REPEAT]\n");
        return 2;
    }
    const int repeat = argc == 3 ? std::max(1, std::atoi(argv[2])) : 10;
    double fastest = 1e30;
    std::size_t basins = 0;
    try {
        for (int k = 0; k < repeat; ++k) {
            const auto start = std::chrono::steady_clock::now();
            const kavri::results::Results r = kavri::results::readResults(argv[1]);
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            fastest = std::min(fastest, took.count());
            basins = r.basins.size();
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kavri_results_read: %s: %s\n", argv[1], e.what());
        return 1;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%zu basins read in %.2f ms (fastest of %d), peak resident set %.1f MB\n", basins,
                fastest * 1e3, repeat, static_cast<double>(usage.ru_maxrss) / 1024.0);
    return 0;
}
