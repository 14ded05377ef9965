// What the crash writer stores, shared by the writer and the test that
// kills it: the order of its stores, the pathname parts of each series and
// the values of each generation of a series, so that the test can recompute
// every value it reads back.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace kavri::crash {

// 5-minute values over three days from 1 January 1999 00:05: three daily
// blocks of 288 values each.
inline constexpr int kValues = 864;
inline constexpr int32_t kInterval = 5;
inline constexpr int32_t kFirstDay = 36160;  // 1 January 1999
inline constexpr const char* kStartDate = "01JAN1999";
inline constexpr const char* kStartTime = "0005";

// One store of the writer: series n gets the values of generation gen.
struct Store {
    int n = 0;
    int gen = 1;
};

// Every fourth series is stored through the full store with repeat
// suppression; the others through ZPTDTS, uncompressed.
inline bool compressed(int n) {
    return n % 4 == 0;
}

inline std::string partB(int n) {
    return "S" + std::to_string(n);
}

// /CRASH/S<n>/FLOW//5MIN/RUN/ (any D part).
inline std::string pathname(int n) {
    return "/CRASH/" + partB(n) + "/FLOW//5MIN/RUN/";
}

// Value k (0-based) of generation gen of series n; whole numbers below 2^24,
// so every one is exact as a float. Compressed series hold runs of equal
// values whose length changes with the generation, so that a rewrite grows
// (and moves) or shrinks the record.
inline float value(int n, int gen, int k) {
    int step = k;
    if (compressed(n)) {
        static constexpr int kRuns[] = {12, 3, 24, 6};
        step = k / kRuns[(gen - 1) % 4];
    }
    return static_cast<float>(n * 10000 + gen * 1000 + step);
}

// The stores of one writer run: count stores; two of every three create the
// next new series (first, first + 1, ...), every third rewrites a series,
// alternately one of the filled series 1..filled (when there are any) and one
// created earlier in this run. gens holds the generation each series has
// before the run; a rewrite stores the next one.
inline std::vector<Store> plan(int first, int count, int filled, std::map<int, int> gens) {
    std::vector<Store> stores;
    int created = 0;
    for (int i = 0; i < count; ++i) {
        int n = 0;
        if (i % 3 != 2 || (filled == 0 && created == 0)) {
            n = first + created++;
        } else {
            const int r = i / 3;
            n = (r % 2 == 0 && filled > 0) ? (r * 7) % filled + 1 : first + (r * 5) % created;
        }
        const int gen = gens[n] + 1;
        gens[n] = gen;
        stores.push_back({n, gen});
    }
    return stores;
}

// The generation of every series after the stores.
inline std::map<int, int> generations(const std::vector<Store>& stores,
                                      std::map<int, int> gens = {}) {
    for (const Store& s : stores) gens[s.n] = s.gen;
    return gens;
}

// A writer run over a file that a complete run of fillStores stores
// (fillStores 0: a run that starts from no file).
struct Run {
    std::map<int, int> before;  // generation of each series already in the file
    std::vector<Store> stores;
};

inline Run runPlan(int fillStores, int count) {
    Run run;
    run.before = generations(plan(1, fillStores, 0, {}));
    const int filled = static_cast<int>(run.before.size());
    run.stores = plan(filled + 1, count, filled, run.before);
    return run;
}

}  // namespace kavri::crash
