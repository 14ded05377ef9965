// The compressed form of a time-series block: the method bits of a scheme,
// the byte positions of the compression header (bytes count from 1 in
// memory order, byte 1 = low byte of word 1), the codes of the
// significant-digit method and the limits the store works within.
#pragma once

#include <cstdint>

namespace kavri::compress {

// The missing value of stored time series.
inline constexpr float kMissing = -901.0f;

// The status of every compression routine that could not do its work (0
// is success).
inline constexpr int16_t kFailed = -1;

// Method bits of a scheme number; valid schemes are 1..5 (offset coding
// and significant digits never together).
inline constexpr int kRepeatBit = 1;
inline constexpr int kOffsetBit = 2;
inline constexpr int kDigitsBit = 4;
inline constexpr int kMinScheme = 1;
inline constexpr int kMaxScheme = 5;

// Precision P: values are rounded to multiples of 10^P; the header holds
// P + 10.
inline constexpr int kMinPrecision = -6;
inline constexpr int kMaxPrecision = 6;
inline constexpr int kPrecisionBias = 10;

// Size codes: 0 lets offset coding choose, 1 or 2 ask for at least that many
// bytes per offset; the significant-digit method needs 2.
inline constexpr int kMaxSizeCode = 2;
inline constexpr int kDigitsSizeCode = 2;

// Section tags and the format code that follows every tag.
inline constexpr int kTagC = 'C';
inline constexpr int kTagD = 'D';
inline constexpr int kTagS = 'S';
inline constexpr int kTagR = 'R';
inline constexpr int kTagE = 'E';
inline constexpr int kFormatCode = 16;

// Section lengths in bytes (section R grows by 1 + the map with repeat
// suppression).
inline constexpr int kLengthC = 8;
inline constexpr int kLengthD = 13;
inline constexpr int kLengthS = 4;
inline constexpr int kLengthR = 7;
inline constexpr int kLengthRepeatR = 8;  // plus the map's bytes
inline constexpr int kBaseBytes = 4;
inline constexpr int kCountBytes = 4;

// Byte positions of the header.
namespace hdr {
inline constexpr int kTagC = 1;
inline constexpr int kFormat = 2;  // the format code of section C, checked by DHINFO
inline constexpr int kLengthC = 3;
inline constexpr int kScheme = 4;
inline constexpr int kCount = 5;  // bytes 5..8, values before compression
inline constexpr int kTagD = 9;
inline constexpr int kLengthD = 11;
inline constexpr int kSize = 12;  // bytes per offset actually used
inline constexpr int kPrecision = 13;
inline constexpr int kBaseSwitch = 14;
inline constexpr int kBaseLength = 15;
inline constexpr int kBase = 16;  // bytes 16..19, a 32-bit float
inline constexpr int kTagS = 22;
inline constexpr int kLengthS = 24;
inline constexpr int kDigitsSize = 25;
inline constexpr int kTagR = 26;
inline constexpr int kLengthR = 28;
inline constexpr int kCountMod32 = 29;
inline constexpr int kMap = 33;   // the repeat bit map, with repeat suppression
inline constexpr int kTagE = 33;  // without repeat suppression
}  // namespace hdr

// Offset of a section's format code and of its length byte from its tag.
inline constexpr int kFormatOffset = 1;
inline constexpr int kLengthOffset = 2;

// Header words without the map; the map adds one word per 32 values.
inline constexpr int kFixedHeaderWords = 9;
inline constexpr int kMapBitsPerWord = 32;

// Offset coding: step counts that one and two bytes can carry, and the range
// (in quanta) beyond which nothing is coded.
inline constexpr float kMaxOneByteSteps = 254.0f;
inline constexpr float kMaxTwoByteSteps = 32000.0f;
inline constexpr float kMaxOffsetRange = 65535.0f;
inline constexpr int kMaxOffsetBytes = 2;

// Significant-digit codes.
inline constexpr int32_t kCodeZero = 1001;
inline constexpr int32_t kCodeTinyPositive = 1002;
inline constexpr int32_t kCodeTinyNegative = 1003;
inline constexpr int32_t kCodeHugePositive = 1004;
inline constexpr int32_t kCodeHugeNegative = 1005;
inline constexpr int32_t kExponentScale = 1024;  // code = E x 1024 + m
inline constexpr int32_t kNegativeExponent = 32;
inline constexpr int32_t kExponentBias = 15;  // v = m x 10^(E - 15)
inline constexpr int32_t kMinExponentField = 1;
inline constexpr int32_t kMaxExponentField = 31;
inline constexpr int32_t kMantissaLimit = 1000;  // a mantissa that rounds to this carries
inline constexpr int32_t kCarriedMantissa = 100;
inline constexpr int kDigitsCodeBytes = 2;
inline constexpr float kTinyDecoded = 1.0e-38f;
inline constexpr float kHugeDecoded = 1.0e+38f;

// The header keeps only the low 16 bits of the count when it is read back,
// so no more values are compressed at once.
inline constexpr int32_t kMaxCount = 32767;

// What the store works within: blocks of at most 744 values are compressed
// (the compressed words follow them in the data buffer, from word 745), the
// header buffer has 100 words, and decompression is given room for 745
// values.
inline constexpr int32_t kMaxBlockValues = 744;
inline constexpr int32_t kMaxHeaderWords = 100;
inline constexpr int32_t kDecompressRoom = 745;

}  // namespace kavri::compress
