// One store run, for tracing and profiling the store outside the benchmark
// harness: kavri_store_run COUNT CLASS FILE stores COUNT series of 864
// values into the new file FILE of size class CLASS (1..8, 0 = default),
// closes it and prints the file's size in bytes.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "store_series.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: kavri_store_run COUNT CLASS FILE\n");
        return 2;
    }
    const int count = std::atoi(argv[1]);
    const int sizeClass = std::atoi(argv[2]);
    if (count < 1 || sizeClass < 0 || sizeClass > 8) {
        std::fprintf(stderr, "kavri_store_run: COUNT must be 1 or more, CLASS 0..8\n");
        return 2;
    }
    const std::filesystem::path path = argv[3];
    if (std::filesystem::exists(path)) {
        std::fprintf(stderr, "kavri_store_run: %s exists already\n", argv[3]);
        return 2;
    }
    std::string message;
    const int64_t bytes = kavri::bench::storeSeries(
        path, count, static_cast<kavri::bench::SizeClass>(sizeClass), message);
    if (bytes < 0) {
        std::fprintf(stderr, "kavri_store_run: %s\n", message.c_str());
        return 1;
    }
    std::printf("%lld\n", static_cast<long long>(bytes));
    return 0;
}
