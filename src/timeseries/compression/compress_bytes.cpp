/*
 * Packs numbers into byte positions of a word array and reads them back, one byte at a time.
 * Floats go through the same two integer routines as their 32-bit pattern, so they return bit for
 * bit.
 */
#include "timeseries/compression/compress_bytes.h"

#include <bit>

#include "dbstore/library_state.h"
#include "dbstore/packing.h"

namespace kavri::compress {

namespace {
constexpr int kBitsPerByte = 8;
constexpr uint32_t kByteMask = 0xFFu;
constexpr int kFloatBytes = 4;
}  // namespace

// Byte i is shifted up by 8 * i bits: bytes 0x34, 0x12 give 0x1234. count may be at most 4, the
// width of the result.
uint32_t getBytes(LibraryState& lib, std::span<const int32_t> words, int position, int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
        int byte = 0;
        WGETB(lib, words, position + i, byte);
        value |= static_cast<uint32_t>(byte) << (kBitsPerByte * i);
    }
    return value;
}

void putBytes(LibraryState& lib, std::span<int32_t> words, int position, uint32_t value,
              int count) {
    for (int i = 0; i < count; ++i) {
        // Bits above the count bytes are dropped: 0x12345 with count 2 stores 0x45, then 0x23.
        WPUTB(lib, words, position + i,
              static_cast<int>((value >> (kBitsPerByte * i)) & kByteMask));
    }
}

float getFloat(LibraryState& lib, std::span<const int32_t> words, int position) {
    return std::bit_cast<float>(getBytes(lib, words, position, kFloatBytes));
}

void putFloat(LibraryState& lib, std::span<int32_t> words, int position, float value) {
    putBytes(lib, words, position, std::bit_cast<uint32_t>(value), kFloatBytes);
}

}  // namespace kavri::compress
