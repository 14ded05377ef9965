// Fw.d output per field: the engine (its integer route, its REAL route into
// a line and its exact decimal expansion), a whole record through
// Format::write, snprintf's "%8.3f" and std::to_chars with 3 decimals.
// to_chars rounds exact ties to even and pads nothing, so it is a speed
// reference, not a replacement.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

#include "common/format.h"
#include "common/format_output_fields.h"

namespace {

// Storm-like values: depths of a few inches with three decimals, as REALs.
const std::array<double, 1024>& values() {
    static const std::array<double, 1024> v = [] {
        std::array<double, 1024> a{};
        for (std::size_t k = 0; k < a.size(); ++k) {
            a[k] = static_cast<float>(0.001 * static_cast<double>((k * 7919) % 30000) +
                                      0.0005 * (k % 3));
        }
        return a;
    }();
    return v;
}

template <class Write>
void perField(benchmark::State& state, Write write) {
    const auto& v = values();
    std::size_t k = 0;
    for (auto _ : state) {
        write(v[k]);
        k = (k + 1) % v.size();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

void BM_EngineF8_3(benchmark::State& state) {
    perField(state, [](double x) {
        std::string field = kavri::format_detail::fixedField(x, 8, 3, 0, false);
        benchmark::DoNotOptimize(field);
    });
}

void BM_EngineExactF8_3(benchmark::State& state) {
    perField(state, [](double x) {
        std::string field = kavri::format_detail::exactFixedField(x, 8, 3, 0, false);
        benchmark::DoNotOptimize(field);
    });
}

// The REAL route straight into a line of blanks, as Format::write and the
// hyetograph rows take it; first checked against the exact expansion on
// every value of the set.
void BM_EngineRealInPlaceF8_3(benchmark::State& state) {
    for (const double x : values()) {
        char field[8];
        std::fill(std::begin(field), std::end(field), ' ');
        const bool fast = kavri::format_detail::fixedInPlace(static_cast<float>(x), 3, 0, false,
                                                             field, sizeof field, true);
        if (!fast || std::string(field, sizeof field) !=
                         kavri::format_detail::exactFixedField(x, 8, 3, 0, false)) {
            state.SkipWithError("the REAL route differs from the exact expansion");
            return;
        }
    }
    perField(state, [](double x) {
        char field[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
        benchmark::DoNotOptimize(kavri::format_detail::fixedInPlace(
            static_cast<float>(x), 3, 0, false, field, sizeof field, true));
        benchmark::DoNotOptimize(field);
    });
}

void BM_SnprintfF8_3(benchmark::State& state) {
    perField(state, [](double x) {
        char buffer[32];
        benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, "%8.3f", x));
        benchmark::DoNotOptimize(buffer);
    });
}

void BM_ToCharsF8_3(benchmark::State& state) {
    perField(state, [](double x) {
        char buffer[32];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, 3);
        benchmark::DoNotOptimize(result);
        benchmark::DoNotOptimize(buffer);
    });
}

// Ten fields a record through the whole engine: items are fields.
void BM_EngineRecord10F8_3(benchmark::State& state) {
    const kavri::Format format = kavri::Format::constant("(10F8.3)");
    const auto& v = values();
    std::vector<kavri::OutValue> items(10);
    std::size_t k = 0;
    for (auto _ : state) {
        for (auto& item : items) {
            item = static_cast<float>(v[k]);
            k = (k + 1) % v.size();
        }
        auto records = format.write(items);
        benchmark::DoNotOptimize(records);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 10);
}

}  // namespace

BENCHMARK(BM_EngineF8_3);
BENCHMARK(BM_EngineExactF8_3);
BENCHMARK(BM_EngineRealInPlaceF8_3);
BENCHMARK(BM_SnprintfF8_3);
BENCHMARK(BM_ToCharsF8_3);
BENCHMARK(BM_EngineRecord10F8_3);

BENCHMARK_MAIN();
