// CMPBLK: compresses the values of a block by one of the five schemes.
#include <algorithm>
#include <bit>
#include <vector>

#include "timeseries/compress_digits.h"
#include "timeseries/compress_header.h"
#include "timeseries/compress_offset.h"
#include "timeseries/compress_repeat.h"
#include "timeseries/compression.h"

namespace kavri {

namespace {

using namespace compress;

// Repeat suppression alone: the kept values are the data.
bool storeKept(std::span<const float> kept, std::span<int32_t> data, int32_t maxData,
               int32_t& NRB) {
    const auto words = static_cast<int32_t>(kept.size());
    // Both the caller's limit and the real length of data must hold the values; otherwise nothing
    // is written and NRB keeps its value.
    if (words > maxData || kept.size() > data.size()) {
        return false;
    }
    // The bit patterns are copied unchanged, so this route loses no precision.
    std::transform(kept.begin(), kept.end(), data.begin(),
                   [](float v) { return std::bit_cast<int32_t>(v); });
    NRB = words;
    return true;
}

}  // namespace

// Writes the header, suppresses repeats if the scheme asks for it, then runs one value coder,
// leaving at the first failure. NRB and NCHEAD stay 0 until all stages succeed, but header, data,
// base and sizeCode are the caller's own and may have been changed by then.
void CMPBLK(std::span<const float> values, int32_t count, int16_t scheme, float& base,
            bool baseSwitch, int16_t& sizeCode, int16_t precision, std::span<int32_t> data,
            int32_t& NRB, int32_t maxData, std::span<int32_t> header, int32_t& NCHEAD,
            int32_t maxHeader, int16_t& status) {
    NRB = 0;
    NCHEAD = 0;
    status = -1;
    const Methods m = methodsOf(scheme);
    if (count < 1 || count > kMaxCount || static_cast<std::size_t>(count) > values.size() ||
        maxData < 1 || !m.valid) {
        return;
    }
    int32_t nchead = 0;
    int16_t st = 0;
    CMPHDR(scheme, count, sizeCode, precision, baseSwitch, base, header, maxHeader, nchead, st);
    if (st != 0) {
        return;
    }

    std::span<const float> coded = values.first(static_cast<std::size_t>(count));
    // Declared outside the branch because coded points into it until the coder has run.
    std::vector<float> kept;
    if (m.repeat) {
        RPTCMP(coded, header, maxHeader, nchead, kept, st);
        if (st != 0) {
            return;
        }
        coded = kept;
    }

    int32_t nrb = 0;
    // The coder sees the shortened list: if 40 of 100 values were kept, storeKept needs 40 words.
    // A scheme with offset set never reaches the digits test.
    if (m.offset) {
        OFSCMP(coded, base, baseSwitch, sizeCode, precision, data, maxData, nrb, header, st);
    } else if (m.digits) {
        SIGCMP(coded, data, maxData, nrb, st);
    } else {
        st = storeKept(coded, data, maxData, nrb) ? 0 : -1;
    }
    if (st != 0) {
        return;
    }
    NRB = nrb;
    NCHEAD = nchead;
    status = 0;
}

}  // namespace kavri
