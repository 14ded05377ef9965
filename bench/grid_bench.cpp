// The storm of a 500-square-mile basin at a 5-minute interval written as a
// grid of 1 km cells by kavri-basin grid, to netCDF and to GeoTIFF (864
// steps). The results file is made by the build (grid_bench_results.cmake).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "basin/commands.h"

namespace kavri::bench {
namespace {

void gridTo(benchmark::State& state, const std::string& extension) {
    const std::filesystem::path results = GRID_BENCH_RESULTS;
    const std::string output = (results.parent_path() / ("storm" + extension)).string();
    std::string summary;
    for (auto _ : state) {
        std::ostringstream out, err;
        if (basin::runKavriBasin({"grid", results.string(), "-o", output, "--cell", "1000"}, out,
                                 err) != 0) {
            state.SkipWithError(err.str().c_str());
            return;
        }
        summary = err.str();
    }
    if (const std::size_t at = summary.find("basin "); at != std::string::npos) {
        state.SetLabel(summary.substr(at, summary.find_last_not_of("\n") + 1 - at));
    }
}

void BM_GridNetcdf(benchmark::State& state) {
    gridTo(state, ".nc");
}
void BM_GridGeotiff(benchmark::State& state) {
    gridTo(state, ".tif");
}

BENCHMARK(BM_GridNetcdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridGeotiff)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kavri::bench
