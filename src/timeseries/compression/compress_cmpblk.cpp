// CMPBLK: compresses the values of a block by one of the five schemes.
#include <algorithm>
#include <bit>
#include <utility>
#include <vector>

#include "dbstore/library_state.h"
#include "timeseries/compression/compress_digits.h"
#include "timeseries/compression/compress_header.h"
#include "timeseries/compression/compress_offset.h"
#include "timeseries/compression/compress_repeat.h"
#include "timeseries/compression/compression.h"

namespace kavri {

namespace {

using namespace compress;

// Repeat suppression alone: the kept values are the data.
bool storeKept(std::span<const float> kept, std::span<int32_t> data, int32_t maxData,
               int32_t& NRB) {
    // Each kept value takes one whole word with its bits unchanged, so 30 kept values need room
    // for 30 words and give NRB = 30. The room is checked before the copy, so nothing is written
    // when they do not fit.
    const auto words = static_cast<int32_t>(kept.size());
    if (words > maxData || kept.size() > data.size()) {
        return false;
    }
    std::transform(kept.begin(), kept.end(), data.begin(),
                   [](float v) { return std::bit_cast<int32_t>(v); });
    NRB = words;
    return true;
}

}  // namespace

// Works in stages: CMPHDR starts the header, RPTCMP may thin out the values, and one encoder then
// packs what is left into data. NRB and NCHEAD reach the result only at the end. On failure the
// status is kFailed whichever stage stopped, and header or data may already have been changed.
CmpblkResult CMPBLK(LibraryState& lib, const CmpblkRequest& q) {
    CmpblkResult r{.base = q.base, .sizeCode = q.sizeCode, .status = kFailed};
    const Methods m = methodsOf(q.scheme);
    // The count is also held against the span's size, because first() below requires that many
    // values.
    if (q.count < 1 || q.count > kMaxCount || static_cast<std::size_t>(q.count) > q.values.size() ||
        q.maxData < 1 || !m.valid) {
        return r;
    }
    const CmphdrResult h = CMPHDR(lib, {.scheme = q.scheme,
                                        .count = q.count,
                                        .sizeCode = r.sizeCode,
                                        .precision = q.precision,
                                        .baseSwitch = q.baseSwitch,
                                        .base = r.base,
                                        .header = q.header,
                                        .maxHeader = q.maxHeader});
    int32_t nchead = h.NCHEAD;
    int16_t st = h.status;
    if (st != 0) {
        return r;
    }

    std::span<const float> coded = q.values.first(static_cast<std::size_t>(q.count));
    // Must outlive the repeat branch: coded is pointed at this vector there and the encoder reads
    // it afterwards.
    std::vector<float> kept;
    if (m.repeat) {
        RptcmpResult repeats =
            RPTCMP(lib, {.values = coded, .header = q.header, .maxHeader = q.maxHeader});
        st = repeats.status;
        if (st != 0) {
            return r;
        }
        // RPTCMP works on the same header, so its length replaces the one from CMPHDR.
        nchead = repeats.NCHEAD;
        kept = std::move(repeats.kept);
        coded = kept;
    }

    int32_t nrb = 0;
    // The order of the tests matters: offsets win over digits, and plain storage is left for a
    // scheme with neither. With repeats on, each encoder sees just the kept values.
    if (m.offset) {
        const OfscmpResult o = OFSCMP(lib, {.values = coded,
                                            .base = r.base,
                                            .baseSwitch = q.baseSwitch,
                                            .sizeCode = r.sizeCode,
                                            .precision = q.precision,
                                            .data = q.data,
                                            .maxData = q.maxData,
                                            .header = q.header});
        // OFSCMP returns the base and size that go with its data, so they replace the caller's.
        r.base = o.base;
        r.sizeCode = o.sizeCode;
        nrb = o.NRB;
        st = o.status;
    } else if (m.digits) {
        SIGCMP(lib, coded, q.data, q.maxData, nrb, st);
    } else {
        st = storeKept(coded, q.data, q.maxData, nrb) ? 0 : kFailed;
    }
    if (st != 0) {
        return r;
    }
    r.NRB = nrb;
    r.NCHEAD = nchead;
    r.status = 0;
    return r;
}

}  // namespace kavri
