// Every float bit pattern through the results file's float text, against
// the JSON library's own writing of the same float: counts the values the
// short route writes and every text that differs (the first few shown).
// Exit status 1 when any differs.
//   kavri_float_text_check [THREADS]
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <thread>
#include <vector>

#include "export/float_text.h"

namespace {

struct Counts {
    uint64_t finite = 0;
    uint64_t differing = 0;
};

// Tests the patterns from `from` up to but not including `to`. The bounds are 64 bits wide because
// the last piece ends at 2^32, which a 32-bit counter could never reach.
Counts checkRange(uint64_t from, uint64_t to) {
    Counts c;
    std::array<char, 64> mine{};
    std::array<char, 64> library{};
    for (uint64_t b = from; b < to; ++b) {
        const auto bits = static_cast<uint32_t>(b);
        float v = 0;
        std::memcpy(&v, &bits, sizeof v);
        // Infinities and NaNs are left out: exponent 255 with either sign takes 2^24 patterns, so
        // a full run counts 4294967296 - 16777216 = 4278190080 finite floats.
        if (!std::isfinite(v)) continue;
        ++c.finite;
        const std::string_view a(
            mine.data(),
            static_cast<std::size_t>(kavri::writeFloatText(mine.data(), v) - mine.data()));
        const std::string_view l(
            library.data(),
            static_cast<std::size_t>(kavri::writeFloatTextByLibrary(library.data(), v) -
                                     library.data()));
        if (a != l) {
            // The limit of five holds for one call, so each piece can print its own five; counting
            // goes on past it.
            if (++c.differing <= 5) {
                std::printf("bits %08x: %.*s against %.*s\n", bits, static_cast<int>(a.size()),
                            a.data(), static_cast<int>(l.size()), l.data());
            }
        }
    }
    return c;
}

}  // namespace

int main(int argc, char** argv) {
    const unsigned threads = argc > 1 ? static_cast<unsigned>(std::atoi(argv[1])) : 4u;
    constexpr uint64_t kAll = uint64_t{1} << 32;
    constexpr uint64_t kPiece = uint64_t{1} << 22;
    std::atomic<uint64_t> next{0};
    std::vector<Counts> counts(threads);
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            // Each fetch_add hands one piece to one thread: 2^32 / 2^22 = 1024 pieces, the last
            // ending exactly at 2^32. The 64-bit counter has room for the additions past the end.
            for (uint64_t from = next.fetch_add(kPiece); from < kAll;
                 from = next.fetch_add(kPiece)) {
                const Counts c = checkRange(from, from + kPiece);
                // A thread adds only to its own slot, so no lock is needed; the slots are summed
                // after the joins.
                counts[t].finite += c.finite;
                counts[t].differing += c.differing;
            }
        });
    }
    for (std::thread& w : workers) w.join();
    Counts total;
    for (const Counts& c : counts) {
        total.finite += c.finite;
        total.differing += c.differing;
    }
    std::printf("%llu finite floats, %llu texts differ\n",
                static_cast<unsigned long long>(total.finite),
                static_cast<unsigned long long>(total.differing));
    return total.differing == 0 ? 0 : 1;
}
