// The four figures of a basin drawn and encoded in memory, per format: the
// example deck run by build/kavri with J=, its results file read once,
// then each iteration draws the map, hyetograph, depth-area-duration and
// search figures of its basin into PNG (1600 pixels wide, as by default),
// SVG or PDF. The time of an iteration is the time a basin costs.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "figures/basin_figures.h"
#include "figures/cairo_render.h"
#include "figures/results.h"
#include "figures/svg_writer.h"

namespace kavri::bench {
namespace {

// The figures of the example deck's basin.
std::vector<figures::NamedFigure> exampleFigures() {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "kavri-figures-bench";
    fs::create_directories(dir);
    const fs::path source(KAVRI_SOURCE_DIR);
    const std::string command = "cd '" + dir.string() + "' && KAVRI_TABLES='" +
                                (source / "data" / "KAVRIT.DAT").string() + "' '" + KAVRI_PROGRAM +
                                "' I='" + (source / "examples" / "first.dat").string() +
                                "' O=report.txt P=punch.txt R=storms.rbx J=results.json"
                                " > /dev/null 2>&1";
    std::vector<figures::NamedFigure> out;
    if (std::system(command.c_str()) == 0) {
        const figures::Results results = figures::readResults((dir / "results.json").string());
        std::vector<std::string> notes;
        if (!results.basins.empty()) {
            out = figures::basinFigures(results.basins.front(), notes);
        }
    }
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    return out;
}

enum Format { kPng, kSvg, kPdf };

void BM_BasinFigures(benchmark::State& state) {
    const std::vector<figures::NamedFigure> figs = exampleFigures();
    if (figs.size() != 4) {
        state.SkipWithError("the example deck gave no four figures");
        return;
    }
    std::size_t bytes = 0;
    const figures::ByteSink sink = [&](const unsigned char*, unsigned int length) {
        bytes += length;
        return true;
    };
    for (auto _ : state) {
        bytes = 0;
        for (const figures::NamedFigure& f : figs) {
            switch (state.range(0)) {
                case kPng:
                    figures::writePng(f.scene, 1600, sink);
                    break;
                case kSvg:
                    bytes += figures::svgDocument(f.scene, "b-").size();
                    break;
                default:
                    figures::writePdf(f.scene, sink);
                    break;
            }
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes_per_basin"] = static_cast<double>(bytes);
}
BENCHMARK(BM_BasinFigures)
    ->ArgName("png0_svg1_pdf2")
    ->Arg(kPng)
    ->Arg(kSvg)
    ->Arg(kPdf)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kavri::bench
