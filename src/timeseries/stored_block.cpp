/*
 * Brings the values of one stored block into a work buffer in the same plain form, however they
 * were stored. storedLayout takes the addresses and sizes from the information block, and
 * readStoredValues uses them to read the words directly or to expand compressed data. Compressed
 * words are read into the upper part of the buffer, expanded into a separate array and copied to
 * the front, so callers find value 1 at the start either way.
 */
#include "timeseries/stored_block.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "dbstore/dbstore.h"
#include "dbstore/library_state.h"
#include "timeseries/block_values.h"
#include "timeseries/compression/compression.h"

namespace kavri::series {

namespace {

// Field positions depend on npp, the words the pathname takes, and count from 1.
int32_t word(std::span<const int32_t> block, int npp, int field) {
    return block[static_cast<std::size_t>(info::field(npp, field) - 1)];
}

}  // namespace

// The areas only grow, so later calls reuse them. The spans returned stay valid until the vectors
// are resized.
WorkAreas workAreas(SeriesWork& work) {
    if (work.data.size() < static_cast<std::size_t>(kDataBufferWords)) {
        work.data.resize(static_cast<std::size_t>(kDataBufferWords));
    }
    if (work.header.size() < static_cast<std::size_t>(kHeaderWords)) {
        work.header.resize(static_cast<std::size_t>(kHeaderWords));
    }
    return {work.data, work.header};
}

StoredLayout storedLayout(std::span<const int32_t> infoBlock, int npp) {
    StoredLayout s;
    s.dataAddress = word(infoBlock, npp, info::kDataAddress);
    s.ndata = word(infoBlock, npp, info::kNdata);
    s.version = word(infoBlock, npp, info::kRecordVersion);
    s.scheme = word(infoBlock, npp, info::kCompression);
    s.qualityFlags = word(infoBlock, npp, info::kQualityFlags) == 1;
    s.iheadAddress = word(infoBlock, npp, info::kIheadAddress);
    s.nihead = word(infoBlock, npp, info::kNihead);
    s.cheadAddress = word(infoBlock, npp, info::kCheadAddress);
    s.nchead = word(infoBlock, npp, info::kNchead);
    s.uheadAddress = word(infoBlock, npp, info::kUheadAddress);
    s.nuhead = word(infoBlock, npp, info::kNuhead);
    return s;
}

void fillMissing(std::span<int32_t> buffer, int32_t NDATA, bool flags) {
    const int32_t per = wordsPerValue(flags);
    // The sign is tested first because a negative count would turn into a huge size in the cast.
    if (NDATA < 0 ||
        static_cast<std::size_t>(NDATA) * static_cast<std::size_t>(per) > buffer.size()) {
        throw std::out_of_range("block larger than the data buffer");
    }
    if (!flags) {
        std::fill_n(buffer.begin(), NDATA, kMissingWord);
        return;
    }
    for (int32_t k = 0; k < NDATA; ++k) {
        buffer[static_cast<std::size_t>(per * k)] = kMissingWord;
        buffer[static_cast<std::size_t>(per * k + 1)] = kNoFlag;
    }
}

bool readStoredValues(LibraryState& lib, Ifltab IFLTAB, const StoredLayout& layout, int32_t NDATA,
                      std::span<int32_t> buffer, std::span<int32_t> header) {
    // Filled before reading, so a record shorter than NDATA words leaves its tail missing.
    fillMissing(buffer, NDATA, layout.qualityFlags);
    if (layout.scheme <= 0) {
        // Limited to the part just filled: a record of 744 words read for 700 values without flags
        // gives 700.
        const int32_t words = std::min(layout.ndata, NDATA * wordsPerValue(layout.qualityFlags));
        if (words > 0) ZGTREC(lib, IFLTAB, buffer, words, layout.dataAddress, false);
        return true;
    }
    // Compressed blocks hold values only.
    if (layout.qualityFlags || layout.nchead < 1 || layout.nchead > kHeaderWords ||
        static_cast<std::size_t>(kHeaderWords) > header.size() || layout.ndata < 1 ||
        layout.ndata > kCompressedRoom || NDATA > kCompressedFrom - 1 ||
        buffer.size() < static_cast<std::size_t>(kDataBufferWords)) {
        return false;
    }
    ZGTREC(lib, IFLTAB, header, layout.nchead, layout.cheadAddress, false);
    std::span<int32_t> data = buffer.subspan(kCompressedFrom - 1, kCompressedRoom);
    ZGTREC(lib, IFLTAB, data, layout.ndata, layout.dataAddress, false);
    std::array<float, kCompressedFrom> values{};
    // DCPBLK leaves a value untouched when its digit code means nothing, so such a value comes out
    // as missing instead of zero.
    values.fill(kMissing);
    const DcpblkResult d = DCPBLK(lib, {.values = values,
                                        .maxValues = kCompressedFrom,
                                        .first = 1,
                                        .data = data,
                                        .NRB = layout.ndata,
                                        .maxData = kCompressedRoom,
                                        .header = header,
                                        .headerLength = layout.nchead});
    if (d.status != 0) {
        fillMissing(buffer, NDATA, false);
        return false;
    }
    // Values beyond NDATA are dropped; if the block holds fewer, the rest stay missing.
    const int32_t n = std::min(d.count, NDATA);
    for (int32_t k = 0; k < n; ++k) {
        buffer[static_cast<std::size_t>(k)] = asWord(values[static_cast<std::size_t>(k)]);
    }
    return true;
}

}  // namespace kavri::series
