// The values of a stored block: 32-bit floats in position order, each
// followed by its 32-bit flag word when the block stores quality flags;
// missing values are -901.0. The write plans say how new values merge into
// stored ones.
#pragma once

#include <bit>
#include <cstdint>

namespace kavri::series {

inline constexpr float kMissing = -901.0f;
inline constexpr int32_t kMissingWord = std::bit_cast<int32_t>(kMissing);
inline constexpr int32_t kNoFlag = 0;

// The store's write plans (IPLAN): replace, fill only missing stored values,
// do not let missing new values replace stored ones.
inline constexpr int16_t kPlanReplace = 0;
inline constexpr int16_t kPlanFillMissing = 1;
inline constexpr int16_t kPlanKeepOnMissing = 4;
// IPLAN 2 also writes in place without reading.
inline constexpr int16_t kPlanReplaceDirect = 2;

// The plans as the block merge receives them.
inline constexpr int16_t kMergeReplace = 1;
inline constexpr int16_t kMergeFillMissing = -1;
inline constexpr int16_t kMergeKeepOnMissing = -4;

constexpr int16_t mergePlan(int16_t IPLAN) {
    if (IPLAN == kPlanFillMissing) return kMergeFillMissing;
    if (IPLAN == kPlanKeepOnMissing) return kMergeKeepOnMissing;
    return kMergeReplace;
}

// The merge counts a stored value in -910..-900 as missing, and a new value
// strictly between them.
constexpr bool storedMissing(float v) {
    return v >= -910.0f && v <= -900.0f;
}
constexpr bool newMissing(float v) {
    return v > -910.0f && v < -900.0f;
}

// Words per value: 2 with quality flags.
constexpr int32_t wordsPerValue(bool flags) {
    return flags ? 2 : 1;
}

inline float asValue(int32_t word) {
    return std::bit_cast<float>(word);
}
inline int32_t asWord(float value) {
    return std::bit_cast<int32_t>(value);
}

}  // namespace kavri::series
