/*
 * Decodes in two steps: DHINFO takes the number of values and the scheme from the header, then
 * DCPBLK fills a vector of that size from the data. Either step can end the work with a reason in
 * why, and by then scheme and values may already have been changed, so callers should use them
 * only after true.
 */
#include "rbxmnt/compressed_data.h"

#include "dbstore/library_state.h"
#include "timeseries/compression/compression.h"

namespace kavri::rbxmnt {

bool decodeCompressed(LibraryState& lib, std::span<const int32_t> header,
                      std::span<const int32_t> data, std::vector<float>& values, int16_t& scheme,
                      std::string& why) {
    const auto headerLength = static_cast<int32_t>(header.size());
    if (headerLength < compress::kFixedHeaderWords || headerLength > compress::kMaxHeaderWords) {
        why = "a compression header of " + std::to_string(headerLength) + " words";
        return false;
    }
    int16_t size = 0, precision = 0, status = 0;
    int32_t kept = 0, count = 0;
    float base = 0.0f;
    bool baseSwitch = false, repeat = false, offset = false, digits = false;
    DHINFO(lib, header, headerLength, scheme, kept, base, baseSwitch, count, size, precision,
           repeat, offset, digits, status);
    if (status != 0 || count < 1) {
        why = "the compression header does not decode";
        return false;
    }
    // Sized before the call because DCPBLK is given count places to fill.
    values.assign(static_cast<std::size_t>(count), compress::kMissing);
    const auto nrb = static_cast<int32_t>(data.size());
    int32_t decoded = 0;
    DCPBLK(lib, values, count, 1, decoded, data, nrb, nrb, header, headerLength, status);
    // A clean status is not enough: a header announcing 744 values with only 700 decoded is
    // refused.
    if (status != 0 || decoded != count) {
        why = "the compressed data do not decode";
        return false;
    }
    return true;
}

}  // namespace kavri::rbxmnt
