// The database store against plain file writes, and its cost per series as
// the file fills:
//
// - BM_Store1000: a new file of the size class that fits 3,000 records, 1,000
//   series of 864 values stored by ZPTDTS, ZCLOSE.
// - BM_PlainWrite: as many bytes as that file ends with, written to a new
//   file in 512-byte chunks through std::FILE.
// - BM_PlainSlotWrites: the same bytes as one pwrite per 512-byte slot, the
//   least that writing the store's records one by one can cost.
// - BM_SqliteBlob1000: the same 1,000 series into a new SQLite file, one row
//   per series with its values as one BLOB (built when SQLite is found).
// - BM_LeveldbPut1000: the same 1,000 series into a new LevelDB database,
//   one put per series (built when LevelDB is found).
// - BM_Store1000Sync, BM_SqliteBlob1000Full, BM_LeveldbPut1000Sync: the
//   same three, each series on the disk when its store returns (the store's
//   "SYNC" option; SQLite's synchronous FULL with a transaction per series;
//   LevelDB's synced puts).
// - BM_StorePerSeries/N: N series into one file of the class that fits
//   10,000 series (HUGE EX); BM_StorePerSeriesFitted/N into the class that
//   fits N; BM_StorePerSeriesDefault/N into the default class (MED), the one
//   the program's own files get.
//
// After the run the ratio of the store to each plain variant and to SQLite
// is printed, from the minimum and, with repetitions, the median times.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>

#include "plain_write.h"
#include "store_series.h"
#if KAVRI_BENCH_SQLITE
#include "sqlite_write.h"
#endif
#if KAVRI_BENCH_LEVELDB
#include "leveldb_write.h"
#endif

namespace kavri::bench {
namespace {

constexpr int kStoreSeries = 1000;
constexpr SizeClass kHugeExtra = 8;  // fits 30,000 records: 10,000 series

const std::filesystem::path& benchDirectory() {
    static const TempDirectory dir;
    return dir.path();
}

// The size of the file that BM_Store1000 writes, from one store done first.
int64_t storeFileBytes() {
    static const int64_t bytes = [] {
        const auto path = benchDirectory() / "SIZE.RBX";
        std::string message;
        const int64_t b = storeSeries(path, kStoreSeries,
                                      classForRecords(kStoreSeries * kBlocksPerSeries), message);
        std::filesystem::remove(path);
        return b;
    }();
    return bytes;
}

// Removes the file of the last iteration, untimed.
void removeUntimed(benchmark::State& state, const std::filesystem::path& path) {
    state.PauseTiming();
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    state.ResumeTiming();
}

void storeBenchmark(benchmark::State& state, int count, SizeClass sizeClass, bool synced = false) {
    const auto path = benchDirectory() / "STORE.RBX";
    int64_t bytes = 0;
    for (auto _ : state) {
        removeUntimed(state, path);
        std::string message;
        bytes = storeSeries(path, count, sizeClass, message, synced);
        if (bytes < 0) {
            state.SkipWithError(message.c_str());
            break;
        }
    }
    state.counters["series_per_s"] =
        benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["per_series"] = benchmark::Counter(
        count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["file_bytes"] = static_cast<double>(bytes);
    state.counters["size_class"] = sizeClass > 0 ? sizeClass : 4;
}

void BM_Store1000(benchmark::State& state) {
    storeBenchmark(state, kStoreSeries, classForRecords(kStoreSeries * kBlocksPerSeries));
}
BENCHMARK(BM_Store1000)->Unit(benchmark::kMillisecond);

void BM_Store1000Sync(benchmark::State& state) {
    storeBenchmark(state, kStoreSeries, classForRecords(kStoreSeries * kBlocksPerSeries), true);
}
BENCHMARK(BM_Store1000Sync)->Unit(benchmark::kMillisecond)->Iterations(1);

template <bool (*write)(const std::filesystem::path&, int64_t)>
void plainBenchmark(benchmark::State& state) {
    const int64_t bytes = storeFileBytes();
    if (bytes <= 0) {
        state.SkipWithError("the store run that sizes the file failed");
        return;
    }
    const auto path = benchDirectory() / "PLAIN.DAT";
    for (auto _ : state) {
        removeUntimed(state, path);
        if (!write(path, bytes)) {
            state.SkipWithError("a plain write failed");
            break;
        }
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
}

void BM_PlainWrite(benchmark::State& state) {
    plainBenchmark<bufferedWrite>(state);
}
BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMillisecond);

void BM_PlainSlotWrites(benchmark::State& state) {
    plainBenchmark<slotWrites>(state);
}
BENCHMARK(BM_PlainSlotWrites)->Unit(benchmark::kMillisecond);

#if KAVRI_BENCH_SQLITE
void sqliteBenchmark(benchmark::State& state, bool synced) {
    const auto path = benchDirectory() / "PEER.SQLITE";
    for (auto _ : state) {
        removeUntimed(state, path);
        std::string message;
        if (!sqliteSeries(path, kStoreSeries, message, synced)) {
            state.SkipWithError(message.c_str());
            break;
        }
    }
    std::error_code ignored;
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(path, ignored));
}
void BM_SqliteBlob1000(benchmark::State& state) {
    sqliteBenchmark(state, false);
}
BENCHMARK(BM_SqliteBlob1000)->Unit(benchmark::kMillisecond);
void BM_SqliteBlob1000Full(benchmark::State& state) {
    sqliteBenchmark(state, true);
}
BENCHMARK(BM_SqliteBlob1000Full)->Unit(benchmark::kMillisecond)->Iterations(1);
#endif

#if KAVRI_BENCH_LEVELDB
void leveldbBenchmark(benchmark::State& state, bool synced) {
    const auto path = benchDirectory() / "PEER.LEVELDB";
    for (auto _ : state) {
        state.PauseTiming();
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
        state.ResumeTiming();
        std::string message;
        if (!leveldbSeries(path, kStoreSeries, message, synced)) {
            state.SkipWithError(message.c_str());
            break;
        }
    }
}
void BM_LeveldbPut1000(benchmark::State& state) {
    leveldbBenchmark(state, false);
}
BENCHMARK(BM_LeveldbPut1000)->Unit(benchmark::kMillisecond);
void BM_LeveldbPut1000Sync(benchmark::State& state) {
    leveldbBenchmark(state, true);
}
BENCHMARK(BM_LeveldbPut1000Sync)->Unit(benchmark::kMillisecond)->Iterations(1);
#endif

void BM_StorePerSeries(benchmark::State& state) {
    storeBenchmark(state, static_cast<int>(state.range(0)), kHugeExtra);
}
BENCHMARK(BM_StorePerSeries)->RangeMultiplier(10)->Range(10, 10000)->Unit(benchmark::kMillisecond);

void BM_StorePerSeriesFitted(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    storeBenchmark(state, count, classForRecords(count * kBlocksPerSeries));
}
BENCHMARK(BM_StorePerSeriesFitted)
    ->RangeMultiplier(10)
    ->Range(10, 10000)
    ->Unit(benchmark::kMillisecond);

void BM_StorePerSeriesDefault(benchmark::State& state) {
    storeBenchmark(state, static_cast<int>(state.range(0)), 0);
}
BENCHMARK(BM_StorePerSeriesDefault)
    ->RangeMultiplier(10)
    ->Range(10, 10000)
    ->Unit(benchmark::kMillisecond);

// The console report, and the times of the three compared benchmarks kept
// for the ratios printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    explicit RatioReporter(OutputOptions options) : ConsoleReporter(options) {}

    void ReportRuns(const std::vector<Run>& reports) override {
        ConsoleReporter::ReportRuns(reports);
        for (const Run& run : reports) {
            if (run.error_occurred) continue;
            const std::string& name = run.run_name.function_name;
            const double seconds =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            if (run.run_type == Run::RT_Iteration) {
                auto [it, fresh] = minimum_.try_emplace(name, seconds);
                if (!fresh && seconds < it->second) it->second = seconds;
            } else if (run.aggregate_name == "median") {
                median_[name] = seconds;
            }
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        printRatios("minimum", minimum_);
        printRatios("median", median_);
    }

  private:
    void printRatios(const char* which, const std::map<std::string, double>& times) {
        const auto ratio = [&](const char* mine, const char* peer) {
            const auto a = times.find(mine);
            const auto b = times.find(peer);
            if (a == times.end() || b == times.end() || b->second <= 0) return;
            std::fprintf(stdout, "%s / %s (%s times): %.2f\n", mine, peer, which,
                         a->second / b->second);
        };
        for (const char* peer :
             {"BM_PlainWrite", "BM_PlainSlotWrites", "BM_SqliteBlob1000", "BM_LeveldbPut1000"}) {
            ratio("BM_Store1000", peer);
        }
        ratio("BM_Store1000Sync", "BM_SqliteBlob1000Full");
        ratio("BM_Store1000Sync", "BM_LeveldbPut1000Sync");
        ratio("BM_Store1000Sync", "BM_Store1000");
    }

    std::map<std::string, double> minimum_;
    std::map<std::string, double> median_;
};

}  // namespace
}  // namespace kavri::bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Colour only on a terminal.
    kavri::bench::RatioReporter reporter(isatty(STDOUT_FILENO) != 0
                                             ? benchmark::ConsoleReporter::OO_ColorTabular
                                             : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
