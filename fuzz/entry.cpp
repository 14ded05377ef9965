// The libFuzzer entry of one target, chosen at build time by its name
// (KAVRI_FUZZ_TARGET). A broken invariant aborts, so that libFuzzer keeps the
// input; any other exception escapes and ends the process the same way.
#include <cstdio>
#include <cstdlib>

#include "fuzz/targets.h"

#ifndef KAVRI_FUZZ_TARGET
#error "KAVRI_FUZZ_TARGET names the target"
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const kavri::fuzz::TargetFunction run = kavri::fuzz::findTarget(KAVRI_FUZZ_TARGET);
    try {
        return run(data, size);
    } catch (const kavri::fuzz::InvariantBroken& broken) {
        std::fprintf(stderr, "==kavri== invariant broken: %s\n", broken.what());
        std::abort();
    }
}
