// DCPBLK: restores the values of a compressed block.
#include <algorithm>
#include <bit>
#include <optional>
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
using Kept = std::vector<std::optional<float>>;

// The kept values as the data section holds them, by the scheme and
// settings of the header; false when the section is too short or its
// settings cannot be decoded.
bool decodeKept(LibraryState& lib, std::span<const int32_t> data, const DhinfoResult& info,
                Kept& out) {
    const auto words = static_cast<int32_t>(data.size());
    const int32_t kept = info.kept;
    // Size and precision come from the header, so they are checked before decoding, as is the
    // number of words the kept values need.
    if (info.offset) {
        if (info.size < 1 || info.size > kMaxOffsetBytes || info.precision < kMinPrecision ||
            info.precision > kMaxPrecision || offsetWords(kept, info.size) > words) {
            return false;
        }
        out = decodeOffsets(lib, data, kept, info.size, info.precision, info.base);
    } else if (info.digits) {
        if (digitsWords(kept) > words) {
            return false;
        }
        decodeDigits(lib, data, kept, out);
    } else {
        if (kept > words) {
            return false;
        }
        // transform writes through existing elements, so the vector gets its full length first;
        // each entry then receives a value and none stays empty.
        out.assign(static_cast<std::size_t>(kept), std::nullopt);
        std::transform(data.begin(), data.begin() + kept, out.begin(),
                       [](int32_t w) { return std::bit_cast<float>(w); });
    }
    return true;
}

}  // namespace

// DHINFO reads the settings from the header, decodeKept unpacks the kept values, and these are
// expanded to the full block. A header failure returns DHINFO's own status; failures after that
// return kFailed.
DcpblkResult DCPBLK(LibraryState& lib, const DcpblkRequest& q) {
    DcpblkResult res;
    const DhinfoResult info = DHINFO(lib, q.header, q.headerLength);
    res.status = info.status;
    const int32_t nvals = info.count;
    if (res.status != 0) {
        return res;
    }
    res.status = kFailed;
    // Value first is counted from 1: first = 11 with 20 values ends at 11 - 1 + 20 = 30, so room
    // must be at least 30. The sum is 64-bit so that it cannot overflow.
    const int64_t room = std::min<int64_t>(q.maxValues, static_cast<int64_t>(q.values.size()));
    if (q.first < 1 || int64_t{q.first} - 1 + nvals > room || q.NRB < 0 || q.NRB > q.maxData ||
        static_cast<std::size_t>(q.NRB) > q.data.size()) {
        return res;
    }
    Kept decoded;
    // Just the NRB words in use are passed, so the length checks in decodeKept measure the stored
    // section and not the whole buffer.
    if (!decodeKept(lib, q.data.first(static_cast<std::size_t>(q.NRB)), info, decoded)) {
        return res;
    }

    // Built aside so that a failure leaves the caller's values alone.
    const auto at = q.values.begin() + (q.first - 1);
    // Starts from the caller's present values, so a position that gets no decoded value keeps what
    // it had.
    std::vector<float> out(at, at + nvals);
    if (info.repeat) {
        if (!expandRepeats(lib, firstOf(q.header, q.headerLength), decoded, out)) {
            return res;
        }
    } else {
        // Without repeat suppression the entries stand in block order: entry i belongs to value
        // first + i, and decoded needs an entry for each value of the block.
        for (std::size_t i = 0; i < out.size(); ++i) {
            if (decoded[i]) {
                out[i] = *decoded[i];
            }
        }
    }
    std::copy(out.begin(), out.end(), at);
    res.count = nvals;
    res.status = 0;
    return res;
}

}  // namespace kavri
