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

// The kept values as the data section holds them; false when the section
// is too short or its settings cannot be decoded.
bool decodeKept(LibraryState& lib, std::span<const int32_t> data, int32_t kept, bool offset,
                bool digits, int16_t size, int16_t precision, float base, Kept& out) {
    // The caller passes just the NRB words in use, so this length is that of the stored data and
    // not of the whole buffer.
    const auto words = static_cast<int32_t>(data.size());
    if (offset) {
        // Size and precision were read from the stored header, so they are checked against their
        // ranges before offsetWords and the decoder use them.
        if (size < 1 || size > kMaxOffsetBytes || precision < kMinPrecision ||
            precision > kMaxPrecision || offsetWords(kept, size) > words) {
            return false;
        }
        decodeOffsets(lib, data, kept, size, precision, base, out);
    } else if (digits) {
        if (digitsWords(kept) > words) {
            return false;
        }
        decodeDigits(lib, data, kept, out);
    } else {
        if (kept > words) {
            return false;
        }
        // Unlike the decoders, which may leave an entry empty, this route gives every entry a
        // value, since the words are the floats' own bits.
        out.assign(static_cast<std::size_t>(kept), std::nullopt);
        std::transform(data.begin(), data.begin() + kept, out.begin(),
                       [](int32_t w) { return std::bit_cast<float>(w); });
    }
    return true;
}

}  // namespace

// Reads the settings from the header, decodes the kept values, spreads them over the block and
// copies the block out at position first. A status from DHINFO is passed on as it is; later
// failures give kFailed. Either way count is 0 and values is unchanged.
void DCPBLK(LibraryState& lib, std::span<float> values, int32_t maxValues, int32_t first,
            int32_t& count, std::span<const int32_t> data, int32_t NRB, int32_t maxData,
            std::span<const int32_t> header, int32_t headerLength, int16_t& status) {
    count = 0;
    int16_t scheme = 0;
    int32_t kept = 0;
    float base = 0.0f;
    bool baseSwitch = false;
    int32_t nvals = 0;
    int16_t size = 0;
    int16_t precision = 0;
    bool repeat = false;
    bool offset = false;
    bool digits = false;
    DHINFO(lib, header, headerLength, scheme, kept, base, baseSwitch, nvals, size, precision,
           repeat, offset, digits, status);
    if (status != 0) {
        return;
    }
    status = kFailed;
    const int64_t room = std::min<int64_t>(maxValues, static_cast<int64_t>(values.size()));
    // Added in 64 bits so that large inputs cannot overflow. With first = 2 and nvals = 10 the
    // block ends at position 11, so room must be at least 11.
    if (first < 1 || int64_t{first} - 1 + nvals > room || NRB < 0 || NRB > maxData ||
        static_cast<std::size_t>(NRB) > data.size()) {
        return;
    }
    Kept decoded;
    if (!decodeKept(lib, data.first(static_cast<std::size_t>(NRB)), kept, offset, digits, size,
                    precision, base, decoded)) {
        return;
    }

    // Built aside so that a failure leaves the caller's values alone.
    const auto at = values.begin() + (first - 1);
    // Starts from the caller's present values, not from zeros, because a position whose decoded
    // entry is empty keeps what stands there.
    std::vector<float> out(at, at + nvals);
    if (repeat) {
        // The header records which positions were suppressed, so it is needed again here to spread
        // the shorter decoded list over all nvals positions.
        if (!expandRepeats(lib, firstOf(header, headerLength), decoded, out)) {
            return;
        }
    } else {
        // Without repeat suppression entry i belongs to position i.
        for (std::size_t i = 0; i < out.size(); ++i) {
            if (decoded[i]) {
                out[i] = *decoded[i];
            }
        }
    }
    // Nothing after this can fail, so values, count and status change together.
    std::copy(out.begin(), out.end(), at);
    count = nvals;
    status = 0;
}

}  // namespace kavri
