// Property: any sequence of stores of random windows of random series, read
// back through the reader, equals a simple model of the same stores, for
// every regular interval, without compression (with and without quality
// flags) and with each compression scheme; and the file keeps its layout.
// The model knows the standard times and the blocks from its own calendar,
// merges by the write plans, and rounds the values of a compressed block as
// its scheme does.
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <vector>

#include "calendar_oracle.h"
#include "dbstore/library_state.h"
#include "dbstore/options.h"
#include "store_calls.h"

namespace kavri::test {
namespace {

// Runs random stores through the library and through Model side by side, then compares the values,
// flags and times read back. timeOf turns a value number into a standard time and blockOf turns
// that time into a block, so the test and the model both address a series by plain numbers k. For
// each series, Values supplies a window that goes first to the library and then to the model. The
// order of the stores matters, because a block's scheme and flags carry over to the next store
// that meets it.
constexpr float M = -901.0f;

struct Interval {
    const char* name;
    int32_t minutes;
    int perBlock;  // the most values one block holds
};
constexpr Interval kIntervals[] = {
    {"1YEAR", 525600, 100}, {"1MON", 43200, 120}, {"1WEEK", 10080, 522}, {"1DAY", 1440, 366},
    {"12HOUR", 720, 62},    {"8HOUR", 480, 93},   {"6HOUR", 360, 124},   {"4HOUR", 240, 186},
    {"3HOUR", 180, 248},    {"2HOUR", 120, 372},  {"1HOUR", 60, 744},    {"30MIN", 30, 48},
    {"20MIN", 20, 72},      {"15MIN", 15, 96},    {"10MIN", 10, 144},    {"5MIN", 5, 288},
    {"4MIN", 4, 360},       {"3MIN", 3, 480},     {"2MIN", 2, 720},      {"1MIN", 1, 1440},
};

// Minutes run from 1 to 1440, so midnight is 24:00 of the day that ends, not 00:00 of the next.
struct Moment {
    int32_t day;
    int minutes;
};

// Standard time number k of the interval.
Moment timeOf(const Interval& iv, int64_t k) {
    if (iv.minutes <= 1440) {
        const int64_t total = int64_t{dayOf(1999, 12, 20)} * 1440 + iv.minutes * (k + 1);
        // Subtracting 1 before the division keeps midnight on the day that ends. For 1HOUR, k = 23
        // gives 1440 minutes past the start of 20 December, so the day stays the 20th with 1440
        // minutes; k = 24 gives the 21st with 60.
        const auto day = static_cast<int32_t>((total - 1) / 1440);
        return {day, static_cast<int>(total - int64_t{day} * 1440)};
    }
    if (iv.minutes == 10080) return {dayOf(1985, 1, 5) + static_cast<int32_t>(7 * k), 1440};
    if (iv.minutes == 43200) {
        // Months count from January 1980: k = 13 gives y = 1981 and m = 2, so the time is 28
        // February 1981, 24:00.
        const int y = 1980 + static_cast<int>(k / 12);
        const int m = static_cast<int>(k % 12) + 1;
        return {dayOf(y, m, monthLength(y, m)), 1440};
    }
    return {dayOf(1850 + static_cast<int>(k), 12, 31), 1440};
}

// The block that holds a time: its start date as a number yyyymmdd.
int blockOf(const Interval& iv, const Moment& t) {
    const Date d = dateOf(t.day);
    if (iv.minutes < 60) return d.y * 10000 + d.m * 100 + d.d;
    if (iv.minutes < 1440) return d.y * 10000 + d.m * 100 + 1;
    if (iv.minutes < 10080) return d.y * 10000 + 101;
    // Weekly and monthly values share decade blocks: a time in 1987 gives 1980 * 10000 + 101 =
    // 19800101.
    if (iv.minutes < 525600) return d.y / 10 * 10 * 10000 + 101;
    return d.y / 100 * 100 * 10000 + 101;
}

// First day of a block and of the next one (weekly: their Sundays).
std::pair<int32_t, int32_t> blockDays(const Interval& iv, int block) {
    const int y = block / 10000;
    const int m = block / 100 % 100;
    const int d = block % 100;
    int32_t first = dayOf(y, m, d);
    int32_t next = 0;
    if (iv.minutes < 60) {
        next = first + 1;
    } else if (iv.minutes < 1440) {
        next = m == 12 ? dayOf(y + 1, 1, 1) : dayOf(y, m + 1, 1);
    } else if (iv.minutes < 10080) {
        next = dayOf(y + 1, 1, 1);
    } else if (iv.minutes < 525600) {
        next = dayOf(y + 10, 1, 1);
    } else {
        next = dayOf(y + 100, 1, 1);
    }
    // A weekly block starts with the week that contains its first day, so both limits move back to
    // the Sunday on or before them. A limit that already is a Sunday has weekday 1 and does not
    // move.
    if (iv.minutes == 10080) {
        first -= weekday(first) - 1;
        next -= weekday(next) - 1;
    }
    return {first, next};
}

// Works on the magnitude, so that -2.5 becomes -3 just as 2.5 becomes 3; floor(x + 0.5) alone
// would turn -2.5 into -2.
double roundHalfAway(double x) {
    return x < 0 ? -std::floor(-x + 0.5) : std::floor(x + 0.5);
}

// A value as a scheme keeps it.
float rounded(float v, int scheme, int precision) {
    if (scheme == 2 || scheme == 3) {
        // The missing value must come back exactly: with precision 1 it would otherwise be rounded
        // to -900.
        if (v == M) return M;
        const double q = std::pow(10.0, precision);
        return static_cast<float>(roundHalfAway(v / q) * q);
    }
    if (scheme == 4 || scheme == 5) {
        if (v == 0.0f) return 0.0f;
        const double a = std::fabs(v);
        // The exponent leaves three digits before the point for values from 1 up: 1234 gives e = 1
        // and m = 123, hence 1230. Truncation goes toward zero, so smaller values can keep only
        // two digits: 0.0567 gives e = -3 and m = 57. The missing value needs no case of its own,
        // as -901 gives e = 0 and m = 901.
        int e = static_cast<int>(std::trunc(std::log10(a))) - 2;
        double m = roundHalfAway(a / std::pow(10.0, e));
        // Rounding can carry into a fourth digit: 999.6 gives m = 1000 with e = 0, which becomes
        // 100 with e = 1, the same number in three digits.
        if (m == 1000.0) {
            m = 100.0;
            ++e;
        }
        return static_cast<float>((v < 0 ? -m : m) * std::pow(10.0, e));
    }
    return v;
}

struct Slot {
    float value = M;
    int32_t flag = 0;
};
// What a later store needs to know about a block beyond its values: how it was last written and
// whether it has ever received flags.
struct BlockState {
    int scheme = 0;
    bool flags = false;
};

// The run: a series, its scheme (0 none), its precision, whether its stores
// may carry quality flags.
struct SeriesRun {
    std::string path;
    int scheme;
    int precision;
    bool flags;
};

// Holds references to the interval and the run, so both must outlive the model.
class Model {
  public:
    Model(const Interval& iv, const SeriesRun& run) : iv_(iv), run_(run) {}

    void store(int64_t k0, const std::vector<float>& v, const std::vector<int32_t>& flags,
               int16_t iplan, int16_t jcomp) {
        const auto n = static_cast<int64_t>(v.size());
        const Moment start = timeOf(iv_, k0);
        const Moment end = timeOf(iv_, k0 + n - 1);
        const bool useFlags = !flags.empty();
        int64_t k = k0;
        while (k < k0 + n) {
            const int block = blockOf(iv_, timeOf(iv_, k));
            int64_t last = k;
            while (last + 1 < k0 + n && blockOf(iv_, timeOf(iv_, last + 1)) == block) ++last;
            const bool found = blocks_.count(block) > 0;
            const BlockState stored = found ? blocks_[block] : BlockState{};
            // A jcomp of 0 keeps the scheme the block already has, and -1 asks for no compression
            // even if the block is compressed now.
            int scheme = jcomp != 0 ? jcomp : stored.scheme;
            // Flags, whether new or already stored, rule out compression, and so does a block of
            // more than 744 values, which in this table is only 1MIN with 1440.
            if (useFlags || stored.flags || iv_.perBlock > 744) scheme = 0;
            const bool inPlace =
                found && scheme <= 0 && useFlags == stored.flags && stored.scheme == 0;
            const auto [first, next] = blockDays(iv_, block);
            // Both comparisons are strict, so touching the edge days is not enough: for February
            // the window must start by 31 January and end on 2 March or later. Only plan 0
            // qualifies, because the other plans need the stored values.
            const bool bypass = start.day < first && end.day > next && iplan == 0;
            // When the read is bypassed the old flags are never seen, so a store without flags
            // leaves zeros. The block itself still counts as one with flags.
            if (found && !inPlace && bypass && stored.flags && !useFlags) {
                for (auto& [time, slot] : slots_) {
                    if (blockOf(iv_, timeOf(iv_, time)) == block) slot.flag = 0;
                }
            }
            for (int64_t i = k; i <= last; ++i) {
                const float value = v[static_cast<std::size_t>(i - k0)];
                Slot& slot = slots_[i];
                // Comparing with the single missing value is enough here, because Values keeps
                // other numbers out of the band that the merge treats as missing. A skipped value
                // leaves the stored flag alone too.
                if (iplan == 1 && slot.value != M) continue;
                if (iplan == 4 && value == M) continue;
                slot.value = value;
                if (useFlags) slot.flag = flags[static_cast<std::size_t>(i - k0)];
            }
            if (scheme > 0) {
                // A compressed block is coded as a whole, so values from earlier uncompressed
                // stores are rounded as well, not just those of this window.
                for (auto& [time, slot] : slots_) {
                    if (blockOf(iv_, timeOf(iv_, time)) == block) {
                        slot.value = rounded(slot.value, scheme, run_.precision);
                    }
                }
            }
            blocks_[block] = {scheme > 0 ? scheme : 0, useFlags || stored.flags};
            k = last + 1;
        }
    }

    // A time that no store touched reads as missing with flag 0.
    Slot at(int64_t k) const {
        const auto s = slots_.find(k);
        return s == slots_.end() ? Slot{} : s->second;
    }

  private:
    const Interval& iv_;
    const SeriesRun& run_;
    std::map<int64_t, Slot> slots_;
    std::map<int, BlockState> blocks_;
};

std::string dateText(const Moment& t) {
    static const char* kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                    "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    const Date d = dateOf(t.day);
    const std::string day = std::to_string(d.d);
    return (day.size() < 2 ? "0" + day : day) + kMonths[d.m - 1] + std::to_string(d.y);
}

std::string timeText(const Moment& t) {
    // 1440 minutes give 2400 and 60 give 100, which is then padded to 0100.
    const int hhmm = t.minutes / 60 * 100 + t.minutes % 60;
    const std::string digits = std::to_string(hhmm);
    return std::string(4 - digits.size(), '0') + digits;
}

// Random values the scheme can code without ties at its rounding, away
// from the band -910..-900 that the merge treats as missing; some missing,
// some repeating the one before.
class Values {
  public:
    explicit Values(uint32_t seed) : rng_(seed) {}

    std::vector<float> make(int n, int scheme, int precision) {
        std::vector<float> v;
        for (int i = 0; i < n; ++i) {
            const int kind = pick(0, 99);
            if (kind < 10) {
                v.push_back(M);
            } else if (kind < 25 && !v.empty()) {
                v.push_back(v.back());
            } else {
                v.push_back(value(scheme, precision));
            }
        }
        return v;
    }
    std::vector<int32_t> flags(int n) {
        std::vector<int32_t> f;
        // Flags start at 1, so a lost flag, which reads as 0, cannot pass for a stored one.
        for (int i = 0; i < n; ++i) f.push_back(pick(1, 1 << 20));
        return f;
    }
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

  private:
    double fraction() {
        // The fraction stays at least 0.05 away from a whole number and from one half, so float
        // error cannot tip a rounding the other way.
        const double f = std::uniform_real_distribution<double>(0.05, 0.45)(rng_);
        return pick(0, 1) == 0 ? f : f + 0.5;
    }
    float value(int scheme, int precision) {
        while (true) {
            double v = 0.0;
            if (scheme == 2 || scheme == 3) {
                v = (pick(-3000, 3000) + fraction()) * std::pow(10.0, precision);
            } else if (scheme == 4 || scheme == 5) {
                if (pick(0, 19) == 0) return 0.0f;
                v = (pick(100, 998) + fraction()) * std::pow(10.0, pick(-3, 1));
                if (pick(0, 1) == 0) v = -v;
            } else {
                v = pick(-50000, 50000) / 100.0;
            }
            // The excluded range is 10 wider than the missing band on each side, because rounding
            // to tens, the coarsest precision used, could otherwise move a value into the band.
            if (v < -920.0 || v > -890.0) return static_cast<float>(v);
        }
    }
    std::mt19937 rng_;
};

class StoreProperty : public StoreTest, public ::testing::WithParamInterface<int> {};

TEST_P(StoreProperty, StoresReadBackAsTheModelSays) {
    const Interval& iv = kIntervals[GetParam()];
    Table t{};
    open(t, "property");
    ZSET(lib, "MLEV", "", 1);
    Values random(20240 + static_cast<uint32_t>(GetParam()));
    // Starts are spread over four blocks while a window is at most 1.6 blocks long, so the eight
    // stores often overlap and cross block limits.
    const int64_t range = 4 * int64_t{iv.perBlock};
    std::vector<SeriesRun> runs = {{"/P/NONE/V//", 0, 0, false}, {"/P/FLAGS/V//", 0, 0, true}};
    for (int s = 1; s <= 5; ++s) {
        runs.push_back({"/P/S" + std::to_string(s) + "/V//", s, random.pick(-2, 1), false});
    }
    for (SeriesRun& run : runs) run.path += std::string(iv.name) + "/X/";

    for (const SeriesRun& run : runs) {
        Model model(iv, run);
        int64_t lo = range;
        int64_t hi = 0;
        for (int n = 0; n < 8; ++n) {
            const int64_t k0 = random.pick(0, static_cast<int>(range - 1));
            const int count = random.pick(1, iv.perBlock * 8 / 5);
            const std::vector<float> v = random.make(count, run.scheme, run.precision);
            StoreArgs a;
            if (run.flags && random.pick(0, 1) == 1) a.flags = random.flags(count);
            const int16_t plans[] = {0, 0, 1, 4};
            a.iplan = plans[random.pick(0, 3)];
            // Half of the stores ask for the run's own scheme; the rest keep what is stored or
            // switch compression off, so blocks change between coded and plain form.
            const int16_t jcomps[] = {static_cast<int16_t>(run.scheme),
                                      static_cast<int16_t>(run.scheme), 0, -1};
            a.jcomp = jcomps[random.pick(0, 3)];
            a.precision = static_cast<int16_t>(run.precision);
            const Moment start = timeOf(iv, k0);
            ASSERT_EQ(store(lib, t, run.path, dateText(start), timeText(start), v, a), 0)
                << run.path << " store " << n;
            model.store(k0, v, a.flags, a.iplan, a.jcomp);
            lo = std::min(lo, k0);
            hi = std::max(hi, k0 + count - 1);
        }

        const Moment from = timeOf(iv, lo);
        // The count fits 16 bits: 1MIN is the widest case, with starts up to 5759 and up to 2304
        // values, so at most 8063.
        const auto n = static_cast<int16_t>(hi - lo + 1);
        const RegularSeries s = readBack(lib, t, run.path, dateText(from), timeText(from), n);
        ASSERT_EQ(s.values.size(), static_cast<std::size_t>(n));
        const bool lossy = run.scheme >= 2;
        const double quantum = run.scheme <= 3 ? std::pow(10.0, run.precision) : 0.0;
        int mismatches = 0;
        for (int64_t k = lo; k <= hi && mismatches < 5; ++k) {
            const auto i = static_cast<std::size_t>(k - lo);
            const Slot expected = model.at(k);
            const Moment when = timeOf(iv, k);
            // Lossless series must match exactly. For the others the margin covers float error
            // only: at precision -2 and a value of 12.34 it is about 0.000035, far below one step
            // of 0.01, so a wrong rounding still fails.
            const double tolerance =
                lossy ? 2e-6 * std::fabs(expected.value) + 1e-3 * quantum : 0.0;
            const bool same = std::fabs(double{s.values[i]} - expected.value) <= tolerance &&
                              s.flags[i] == expected.flag && s.days[i] == when.day &&
                              s.minutes[i] == when.minutes;
            if (!same) {
                ++mismatches;
                ADD_FAILURE() << run.path << " value " << k - lo + 1 << " at " << dateText(when)
                              << " " << timeText(when) << ": read " << s.values[i] << " flag "
                              << s.flags[i] << ", model " << expected.value << " flag "
                              << expected.flag;
            }
        }
    }
    flush(t);
    const FileCheck check = checkFile(FileWords(path("PROPERTY.RBX")));
    for (const std::string& p : check.problems) ADD_FAILURE() << p;
    EXPECT_FALSE(check.records.empty());
}

// The range excludes its end and must match the number of rows in kIntervals: a new row is not
// tested until the 20 is raised.
INSTANTIATE_TEST_SUITE_P(EveryInterval, StoreProperty, ::testing::Range(0, 20),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string("I") + kIntervals[info.param].name;
                         });

}  // namespace
}  // namespace kavri::test
