/*
 * Turns a compressed section's header and data words back into floats, to show that both decode.
 * The header goes first, because its value count sizes the output and is what the decoded data are
 * then held against. The first failure ends the work with its reason in why.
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
    const DhinfoResult info = DHINFO(lib, header, headerLength);
    scheme = info.scheme;
    const int32_t count = info.count;
    if (info.status != 0 || count < 1) {
        why = "the compression header does not decode";
        return false;
    }
    // Sized before the call, since DCPBLK gets this storage with count as its limit.
    values.assign(static_cast<std::size_t>(count), compress::kMissing);
    const auto nrb = static_cast<int32_t>(data.size());
    const DcpblkResult d = DCPBLK(lib, {.values = values,
                                        .maxValues = count,
                                        .first = 1,
                                        .data = data,
                                        .NRB = nrb,
                                        .maxData = nrb,
                                        .header = header,
                                        .headerLength = headerLength});
    // A decode without an error status still fails when it gives another number of values than the
    // header announced.
    if (d.status != 0 || d.count != count) {
        why = "the compressed data do not decode";
        return false;
    }
    return true;
}

}  // namespace kavri::rbxmnt
