/*
 * Moves characters and bytes between texts and word arrays, with four bytes to a word. Each
 * transfer goes through getByte or putByte, which find the word with wordIndex and the place in it
 * with shiftOf, so the layout does not depend on the machine's byte order. Positions are checked
 * one byte at a time: a copy that runs off the array throws with the earlier bytes already stored.
 * The routines that fill a text grow it first and then overwrite the characters in place.
 */
#include "dbstore/packing.h"

#include <stdexcept>

#include "dbstore/constants.h"
#include "dbstore/fault.h"
#include "dbstore/library_state.h"
#include "dbstore/messages.h"

namespace kavri {

namespace {

constexpr int kMaxCharsPerUnit = 10;
constexpr int kBitsPerByte = 8;
constexpr uint32_t kByteMask = 0xFFu;

// Word index and bit shift of byte position p; checked against the array.
std::size_t wordIndex(std::size_t words, int p) {
    // An array of two words takes positions 1..8; position 9 gives 8 / 4 = 2 and throws. Testing p
    // < 1 first keeps p - 1 from being negative when it is made unsigned.
    if (p < 1 || static_cast<std::size_t>(p - 1) / kCharsPerWord >= words) {
        throw std::out_of_range("byte position outside the word array");
    }
    return static_cast<std::size_t>(p - 1) / kCharsPerWord;
}

// Positions 1, 2, 3 and 4 give shifts 0, 8, 16 and 24, and position 5 starts again at 0 in the
// next word.
int shiftOf(int p) {
    return ((p - 1) % kCharsPerWord) * kBitsPerByte;
}

int getByte(std::span<const int32_t> words, int p) {
    const auto u = static_cast<uint32_t>(words[wordIndex(words.size(), p)]);
    return static_cast<int>((u >> shiftOf(p)) & kByteMask);
}

void putByte(std::span<int32_t> words, int p, int value) {
    int32_t& word = words[wordIndex(words.size(), p)];
    const int shift = shiftOf(p);
    uint32_t u = static_cast<uint32_t>(word);
    // Clears the one byte and puts the low byte of value there; the other three stay. Storing 0x5A
    // at position 2 of 0x44434241 gives 0x44435A41.
    u = (u & ~(kByteMask << shift)) | ((static_cast<uint32_t>(value) & kByteMask) << shift);
    word = static_cast<int32_t>(u);
}

char charOf(int byte) {
    return static_cast<char>(static_cast<unsigned char>(byte));
}

int byteOf(char c) {
    return static_cast<unsigned char>(c);
}

// Never shortens: characters beyond the copied range keep their old values.
void growText(std::string& text, std::size_t length) {
    if (text.size() < length) {
        text.resize(length, ' ');
    }
}

}  // namespace

void checkPackingConstant(LibraryState& lib, int charsPerHalfWord) {
    if (charsPerHalfWord < kCharsPerHalfWord || charsPerHalfWord > kMaxCharsPerUnit) {
        writeReport(lib, " ERROR - BLOCK DATA BKDATW NOT LOADED");
        ABORT(lib);
    }
}

void WPACK(LibraryState& lib, std::string_view text, std::span<int32_t> words, int N) {
    checkPackingConstant(lib, kCharsPerHalfWord);
    // N counts half words, so N = 3 fills bytes 1..6 and leaves the upper half of word 2 alone.
    const int count = N * kCharsPerHalfWord;
    for (int i = 0; i < count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        putByte(words, i + 1, k < text.size() ? byteOf(text[k]) : byteOf(' '));
    }
}

void WUNPK(LibraryState& lib, std::span<const int32_t> words, std::string& text, int N) {
    checkPackingConstant(lib, kCharsPerHalfWord);
    const int count = N * kCharsPerHalfWord;
    // A negative count would turn into a huge length in growText.
    if (count <= 0) {
        return;
    }
    growText(text, static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        text[static_cast<std::size_t>(i)] = charOf(getByte(words, i + 1));
    }
}

void WGETB(LibraryState& lib, std::span<const int32_t> words, int position, int& value) {
    checkPackingConstant(lib, kCharsPerHalfWord);
    value = getByte(words, position);
}

void WPUTB(LibraryState& lib, std::span<int32_t> words, int position, int value) {
    checkPackingConstant(lib, kCharsPerHalfWord);
    putByte(words, position, value);
}

void WMOVB(LibraryState& lib, std::span<const int32_t> source, int start, int N,
           std::span<int32_t> target, int targetStart) {
    checkPackingConstant(lib, kCharsPerHalfWord);
    // Bytes already moved are read again when the target overlaps just above the source: moving 3
    // bytes of "ABCD" from 1 to 2 gives "AAAA".
    for (int i = 0; i < N; ++i) {
        putByte(target, targetStart + i, getByte(source, start + i));
    }
}

void WTOCH(LibraryState& lib, std::span<const int32_t> words, int start, int N, std::string& text,
           int textStart) {
    checkPackingConstant(lib, kCharsPerHalfWord);
    if (N <= 0) {
        return;
    }
    if (textStart < 1) {
        throw std::out_of_range("text position before the text");
    }
    // Starting at 3 with N = 4, the text must have at least 6 characters.
    growText(text, static_cast<std::size_t>(textStart - 1 + N));
    for (int i = 0; i < N; ++i) {
        text[static_cast<std::size_t>(textStart - 1 + i)] = charOf(getByte(words, start + i));
    }
}

void putChars(std::string_view text, int n, std::span<int32_t> words, int startByte) {
    for (int i = 0; i < n; ++i) {
        const auto k = static_cast<std::size_t>(i);
        putByte(words, startByte + i, k < text.size() ? byteOf(text[k]) : byteOf(' '));
    }
}

std::string getChars(LibraryState& lib, std::span<const int32_t> words, int startByte, int n) {
    // WTOCH grows this empty text to n characters; for n of 0 or less it stays empty.
    std::string text;
    WTOCH(lib, words, startByte, n, text, 1);
    return text;
}

}  // namespace kavri
