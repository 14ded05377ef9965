// Texts in word arrays at word positions: pathnames and the file name two
// characters per half word (an odd length gets one blank), other fields
// byte by byte. Positions count from 1; a position outside the array is a
// program error (std::out_of_range).
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "dbstore/constants.h"
#include "dbstore/library_state.h"
#include "dbstore/packing.h"

namespace kavri::words {

// First byte (1-based) of word w.
constexpr int firstByte(int w) {
    return (w - 1) * kCharsPerWord + 1;
}

// Words w.. of the array.
inline std::span<int32_t> from(std::span<int32_t> array, int w) {
    if (w < 1 || static_cast<std::size_t>(w - 1) > array.size()) {
        throw std::out_of_range("word position outside the array");
    }
    return array.subspan(static_cast<std::size_t>(w - 1));
}
inline std::span<const int32_t> from(std::span<const int32_t> array, int w) {
    if (w < 1 || static_cast<std::size_t>(w - 1) > array.size()) {
        throw std::out_of_range("word position outside the array");
    }
    return array.subspan(static_cast<std::size_t>(w - 1));
}

// Half words needed for n characters.
constexpr int halvesFor(int n) {
    return (n + kCharsPerHalfWord - 1) / kCharsPerHalfWord;
}

// The first n characters of text (blank-padded) packed from word w on.
inline void putPacked(LibraryState& lib, std::span<int32_t> array, int w, std::string_view text,
                      int n) {
    WPACK(lib, text.substr(0, std::min<std::size_t>(text.size(), n < 0 ? 0 : n)), from(array, w),
          halvesFor(n));
}

// n packed characters from word w on.
inline std::string getPacked(LibraryState& lib, std::span<const int32_t> array, int w, int n) {
    std::string text;
    WUNPK(lib, from(array, w), text, halvesFor(n));
    text.resize(static_cast<std::size_t>(n < 0 ? 0 : n), ' ');
    return text;
}

// The first n characters of text (blank-padded) byte by byte from word w on.
inline void putText(std::span<int32_t> array, int w, std::string_view text, int n) {
    putChars(text, n, array, firstByte(w));
}

// n characters byte by byte from word w on.
inline std::string getText(LibraryState& lib, std::span<const int32_t> array, int w, int n) {
    return getChars(lib, array, firstByte(w), n);
}

}  // namespace kavri::words
