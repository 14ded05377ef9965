// A stored block of a regular time series as the store and the reader meet
// it: the layout its information block gives, and its values read back into
// a data buffer (decompressed when it was stored compressed).
#pragma once

#include <cstdint>
#include <span>

#include "dbstore/ifltab.h"
#include "dbstore/library_state.h"

namespace kavri::series {

// The work areas: a data buffer for the longest block with quality flags
// (1440 values of 1MIN, two words each), compressed data built from word 745
// (blocks of at most 744 values are compressed), and a compression header
// of at most 100 words.
inline constexpr int32_t kMaxBlockValues = 1440;
inline constexpr int32_t kDataBufferWords = 2 * kMaxBlockValues;
inline constexpr int32_t kCompressedFrom = 745;
inline constexpr int32_t kCompressedRoom = kDataBufferWords - kCompressedFrom + 1;
inline constexpr int32_t kHeaderWords = 100;
inline constexpr int32_t kInternalHeaderWords = 5;  // offset, units, type

// Internal header: word 1 the time offset, words 2-3 units, words 4-5 type
// (8 characters each).
inline constexpr int kHeaderOffset = 1;
inline constexpr int kHeaderUnits = 2;
inline constexpr int kHeaderType = 4;
inline constexpr int kHeaderTextChars = 8;

struct StoredLayout {
    int32_t dataAddress = 0;
    int32_t ndata = 0;  // data words
    int32_t version = 0;
    int32_t scheme = 0;
    bool qualityFlags = false;
    int32_t iheadAddress = 0;
    int32_t nihead = 0;
    int32_t cheadAddress = 0;
    int32_t nchead = 0;
    int32_t uheadAddress = 0;
    int32_t nuhead = 0;
};

// The layout given by an information block whose pathname has npp words.
StoredLayout storedLayout(std::span<const int32_t> infoBlock, int npp);

// The data and header areas of one store or read, in work kept by the
// library's state: sized at first use, reused after.
struct WorkAreas {
    std::span<int32_t> data;
    std::span<int32_t> header;
};
WorkAreas workAreas(SeriesWork& work);

// Fills buffer with NDATA missing values (with flags: pairs -901.0, 0).
void fillMissing(std::span<int32_t> buffer, int32_t NDATA, bool flags);

// Reads the values of a stored block of NDATA values into the buffer, which
// holds NDATA values (pairs when the layout has quality flags; the buffer
// must have room for them). A compressed block is decompressed through
// header (at least 100 words). Positions the stored data do not cover stay
// missing. False, with every position missing, when the stored data cannot
// be decoded.
bool readStoredValues(LibraryState& lib, Ifltab IFLTAB, const StoredLayout& layout, int32_t NDATA,
                      std::span<int32_t> buffer, std::span<int32_t> header);

}  // namespace kavri::series
